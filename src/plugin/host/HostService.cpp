#include "host/HostService.h"

#include "automation/OleError.h"

namespace varn::picker {

using namespace varn::platform;

HostService::HostService(const QString &progId)
    : m_progId(progId)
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

QVariant HostService::call(const QString &member, const QVariantList &arguments) const
{
    if (m_reference.isEmpty())
        throw EOleError(QStringLiteral("Cannot call %1.%2: the service was not created").arg(m_progId, member));
    return m_reference.call(member, arguments);
}

} // namespace varn::picker
