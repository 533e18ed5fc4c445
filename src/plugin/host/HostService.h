// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef COM_TOLVANE_EXAM_HOSTSERVICE_H
#define COM_TOLVANE_EXAM_HOSTSERVICE_H

#include "ServiceReference.h"

#include <varn/servicemembers.h>

#include <QString>
#include <QVariant>

#include <initializer_list>

namespace varn::picker {

// One host automation service as the picker holds it: a reference that is
// empty until created and emptied again on release. While empty, a call
// fails naming the service and member and why it is empty: not created yet,
// or the creation failure that left it so.
class HostService
{
public:
    explicit HostService(const char *progId);

    const QString &progId() const { return m_progId; }
    bool isEmpty() const { return m_reference.isEmpty(); }
    // Creates the services in their order. The first that cannot be created
    // stops the rest, and its failure (EOleError naming the identifier) goes
    // on; it and every service after it stay empty, and a call on any of
    // them names that failure.
    static void createInOrder(std::initializer_list<HostService *> services);
    void release();

protected:
    // Calls one of this service's members. Throws EOleError naming the
    // service and member when the reference is empty, and why, and whatever
    // the member itself fails with.
    QVariant call(const varn::ServiceMember &member, const QVariantList &arguments = {}) const;
    // "Varn.Common.IniInfo", for messages about the member's answer.
    static QString qualifiedName(const varn::ServiceMember &member);

private:
    QString m_progId;
    varn::platform::ServiceReference m_reference;
};

} // namespace varn::picker

#endif
