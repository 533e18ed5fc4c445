// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "ServiceReference.h"

#include "LateBoundCall.h"
#include "OleError.h"
#include "ServiceLocator.h"
#include "ServicesLog.h"

#include <QObject>

namespace varn::platform {

ServiceReference::ServiceReference() = default;
// Goes through clear() so that a service released by destruction is logged like one released by
// hand.
ServiceReference::~ServiceReference()
{
    clear();
}
// Moving leaves the source without an object, so its destructor finds nothing to release and logs
// nothing.
ServiceReference::ServiceReference(ServiceReference &&other) noexcept = default;
ServiceReference &ServiceReference::operator=(ServiceReference &&other) noexcept = default;

ServiceReference ServiceReference::create(const QString &progId)
{
    // This scan lives for one call only; to create several services, pass a shared scan to the
    // other overload so that directories are not read again.
    ServiceLocator::ProviderScan scan;
    return create(progId, scan);
}

ServiceReference ServiceReference::create(const QString &progId, ServiceLocator::ProviderScan &scan)
{
    ServiceReference reference;
    try {
        reference.m_object = ServiceLocator::createService(progId, scan);
    } catch (const EOleError &e) {
        qCDebug(lcServices, "could not create \"%s\": %s", qUtf8Printable(progId), qUtf8Printable(e.message()));
        throw;
    }
    // Set only after creation has succeeded, so a reference with both an object and a name is one
    // that is live.
    reference.m_progId = progId;
    qCDebug(lcServices, "created \"%s\"", qUtf8Printable(progId));
    return reference;
}

ServiceReference ServiceReference::notCreated(const QString &progId, const QString &whyEmpty)
{
    ServiceReference reference;
    reference.m_progId = progId;
    reference.m_whyEmpty = whyEmpty;
    return reference;
}

// Also true for a reference made by notCreated(), which still has a progId().
bool ServiceReference::isEmpty() const
{
    return !m_object;
}

QString ServiceReference::progId() const
{
    return m_progId;
}

// Ownership stays with the reference: the pointer must not be deleted and dangles after clear().
QObject *ServiceReference::object() const
{
    return m_object.get();
}

void ServiceReference::clear()
{
    // Returning early keeps the name and reason of a reference made by notCreated(), which call()
    // needs for its message.
    if (!m_object)
        return;
    m_object.reset();
    // The name is cleared last because this message still needs it.
    qCDebug(lcServices, "released \"%s\"", qUtf8Printable(m_progId));
    m_progId.clear();
}

QVariant ServiceReference::call(const QString &member, const QVariantList &arguments) const
{
    // Without an object, the name tells the two empty states apart: no name means never filled or
    // cleared, a name means the service could not be created.
    if (!m_object && m_progId.isEmpty())
        throw EOleError(QStringLiteral("Cannot call \"%1\": the service reference is empty").arg(member));
    if (!m_object)
        throw EOleError(QStringLiteral("Cannot call %1.%2: %3").arg(m_progId, member, m_whyEmpty));
    try {
        const QVariant result = callLateBound(m_object.get(), m_progId, member, arguments);
        qCDebug(lcServices, "%s.%s returned %s", qUtf8Printable(m_progId), qUtf8Printable(member),
                result.isValid() ? result.typeName() : "nothing");
        return result;
    } catch (const EOleError &e) {
        qCDebug(lcServices, "%s.%s failed: %s", qUtf8Printable(m_progId), qUtf8Printable(member), qUtf8Printable(e.message()));
        throw;
    }
}

} // namespace varn::platform
