// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_SERVICEREFERENCE_H
#define VARN_PLATFORM_SERVICEREFERENCE_H

#include "ServiceLocator.h"

#include <QString>
#include <QVariant>

#include <memory>

class QObject;

namespace varn::platform {

// A late-bound handle to one host service: empty, or owning one live service
// object that was created by its programmatic identifier. Emptying it
// releases the service. An empty reference may stand for a service that
// could not be created, and then says why when a member is called on it.
class ServiceReference
{
public:
    ServiceReference();
    ~ServiceReference();
    ServiceReference(ServiceReference &&other) noexcept;
    ServiceReference &operator=(ServiceReference &&other) noexcept;

    // Creates the service through its provider. Throws EOleError naming progId.
    static ServiceReference create(const QString &progId);
    // The same, through a look for providers that other services share.
    static ServiceReference create(const QString &progId, ServiceLocator::ProviderScan &scan);
    // An empty reference that stands for progId: a member called on it fails
    // with "Cannot call <progId>.<member>: " followed by whyEmpty.
    static ServiceReference notCreated(const QString &progId, const QString &whyEmpty);

    bool isEmpty() const;
    QString progId() const;
    QObject *object() const;
    void clear();

    // Calls member by name. Throws EOleError on an empty reference (saying
    // why it is empty when it stands for a service), a missing member or
    // arguments that do not convert, and passes the member's own failure on
    // with its message.
    QVariant call(const QString &member, const QVariantList &arguments = {}) const;

private:
    QString m_progId;
    QString m_whyEmpty;
    std::unique_ptr<QObject> m_object;
};

} // namespace varn::platform

#endif
