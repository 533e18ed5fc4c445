// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "host/HostService.h"

#include "Exception.h"
#include "OwnedString.h"

namespace varn::picker {

using namespace varn::platform;

namespace {

ServiceReference notCreatedYet(const QString &progId)
{
    return ServiceReference::notCreated(progId, QStringLiteral("the service was not created"));
}

} // namespace

HostService::HostService(const char *progId)
    : m_progId(QString::fromLatin1(progId))
    , m_reference(notCreatedYet(m_progId))
{
}

void HostService::createInOrder(std::initializer_list<HostService *> services)
{
    // One look through the provider directories for all of them.
    ServiceLocator::ProviderScan scan;
    for (auto service = services.begin(); service != services.end(); ++service) {
        try {
            (*service)->m_reference = ServiceReference::create((*service)->m_progId, scan);
        } catch (...) {
            // The services left empty tell whoever calls them what stopped
            // their creation.
            const QString failure = currentExceptionMessage();
            for (auto empty = service; empty != services.end(); ++empty)
                (*empty)->m_reference = ServiceReference::notCreated((*empty)->m_progId, failure);
            throw;
        }
    }
}

void HostService::release()
{
    m_reference.clear();
    m_reference = notCreatedYet(m_progId);
}

QVariant HostService::call(const varn::ServiceMember &member, const QVariantList &arguments) const
{
    Q_ASSERT(m_progId == QLatin1String(member.progId) && arguments.size() == member.argumentCount);
    // A provider may keep what it is given after the library is unloaded,
    // so no string it gets may point into the library's image.
    QVariantList owned;
    owned.reserve(arguments.size());
    for (const QVariant &argument : arguments)
        owned.append(argument.metaType() == QMetaType::fromType<QString>() ? QVariant(ownedString(argument.toString())) : argument);
    return m_reference.call(QString::fromLatin1(member.name), owned);
}

QString HostService::qualifiedName(const varn::ServiceMember &member)
{
    return QLatin1String(member.progId) + QLatin1Char('.') + QLatin1String(member.name);
}

} // namespace varn::picker
