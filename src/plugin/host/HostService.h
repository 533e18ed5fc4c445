#ifndef COM_TOLVANE_EXAM_HOSTSERVICE_H
#define COM_TOLVANE_EXAM_HOSTSERVICE_H

#include "automation/ServiceReference.h"

#include <varn/servicemembers.h>

#include <QString>
#include <QVariant>

namespace varn::picker {

// One host automation service as the picker holds it: a reference that is
// empty until created and emptied again on release.
class HostService
{
public:
    explicit HostService(const char *progId);

    const QString &progId() const { return m_progId; }
    bool isEmpty() const { return m_reference.isEmpty(); }
    // Throws EOleError naming the identifier when it cannot be created.
    void create();
    void release();

protected:
    // Calls one of this service's members. Throws EOleError naming the
    // service and member when the reference is empty, and whatever the
    // member itself fails with.
    QVariant call(const varn::ServiceMember &member, const QVariantList &arguments = {}) const;
    // "Varn.Common.IniInfo", for messages about the member's answer.
    static QString qualifiedName(const varn::ServiceMember &member);

private:
    QString m_progId;
    varn::platform::ServiceReference m_reference;
};

} // namespace varn::picker

#endif
