#include "host/HostService.h"

#include "automation/OleError.h"
#include "core/OwnedString.h"

namespace varn::picker {

using namespace varn::platform;

HostService::HostService(const char *progId)
    : m_progId(QString::fromLatin1(progId))
{
}

void HostService::create()
{
    m_reference = ServiceReference::create(m_progId);
}

void HostService::release()
{
    m_reference.clear();
}

QVariant HostService::call(const varn::ServiceMember &member, const QVariantList &arguments) const
{
    Q_ASSERT(m_progId == QLatin1String(member.progId) && arguments.size() == member.argumentCount);
    const QString name = QString::fromLatin1(member.name);
    if (m_reference.isEmpty())
        throw EOleError(QStringLiteral("Cannot call %1.%2: the service was not created").arg(m_progId, name));
    // A provider may keep what it is given after the library is unloaded,
    // so no string it gets may point into the library's image.
    QVariantList owned;
    owned.reserve(arguments.size());
    for (const QVariant &argument : arguments)
        owned.append(argument.metaType() == QMetaType::fromType<QString>() ? QVariant(ownedString(argument.toString()))
                                                                           : argument);
    return m_reference.call(name, owned);
}

QString HostService::qualifiedName(const varn::ServiceMember &member)
{
    return QLatin1String(member.progId) + QLatin1Char('.') + QLatin1String(member.name);
}

} // namespace varn::picker
