#include "automation/ServiceReference.h"

#include "automation/LateBoundCall.h"
#include "automation/OleError.h"
#include "automation/ServiceLocator.h"

#include <QObject>

namespace varn::platform {

ServiceReference::ServiceReference() = default;
ServiceReference::~ServiceReference() = default;
ServiceReference::ServiceReference(ServiceReference &&other) noexcept = default;
ServiceReference &ServiceReference::operator=(ServiceReference &&other) noexcept = default;

ServiceReference ServiceReference::create(const QString &progId)
{
    ServiceReference reference;
    reference.m_object = ServiceLocator::createService(progId);
    reference.m_progId = progId;
    return reference;
}

bool ServiceReference::isEmpty() const
{
    return !m_object;
}

QString ServiceReference::progId() const
{
    return m_progId;
}

QObject *ServiceReference::object() const
{
    return m_object.get();
}

void ServiceReference::clear()
{
    m_object.reset();
    m_progId.clear();
}

QVariant ServiceReference::call(const QString &member, const QVariantList &arguments) const
{
    if (!m_object)
        throw EOleError(QStringLiteral("Cannot call \"%1\": the service reference is empty").arg(member));
    return callLateBound(m_object.get(), m_progId, member, arguments);
}

} // namespace varn::platform
