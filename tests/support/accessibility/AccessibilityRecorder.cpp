// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "AccessibilityRecorder.h"

#include <QAccessibleInterface>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// Switches accessibility on for a recorder's lifetime and copies each event Qt reports into one
// list shared by the process. The constructor empties the list and installs record() as the update
// handler, the destructor undoes this, and the events() overloads return copies. The handler is a
// plain function with no context argument, so two recorders alive at once would share and clear
// the same list.
QList<RecordedAccessibleEvent> recorded;

void record(QAccessibleEvent *event)
{
    RecordedAccessibleEvent entry;
    entry.type = event->type();
    entry.child = event->child();
    // An event without an interface is still recorded, with id 0 and empty texts.
    if (QAccessibleInterface *iface = event->accessibleInterface()) {
        entry.id = QAccessible::uniqueId(iface);
        entry.name = iface->text(QAccessible::Name);
        entry.description = iface->text(QAccessible::Description);
        entry.state = iface->state();
    }
    // The event's type tells its class, so the cast is valid only behind this check.
    if (event->type() == QAccessible::StateChanged)
        entry.changed = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
    if (event->type() == QAccessible::TableModelChanged) {
        const auto *change = static_cast<QAccessibleTableModelChangeEvent *>(event);
        entry.modelChange = change->modelChangeType();
        entry.firstRow = change->firstRow();
        entry.lastRow = change->lastRow();
    }
    recorded.append(entry);
}

void setActive(bool active)
{
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(active);
}

} // namespace

AccessibilityRecorder::AccessibilityRecorder()
{
    recorded.clear();
    QAccessible::installUpdateHandler(record);
    setActive(true);
}

AccessibilityRecorder::~AccessibilityRecorder()
{
    setActive(false);
    // With no handler installed, Qt sends updates to the platform's accessibility again.
    QAccessible::installUpdateHandler(nullptr);
    recorded.clear();
}

QList<RecordedAccessibleEvent> AccessibilityRecorder::events() const
{
    return recorded;
}

QList<RecordedAccessibleEvent> AccessibilityRecorder::events(QAccessible::Event type) const
{
    QList<RecordedAccessibleEvent> found;
    for (const RecordedAccessibleEvent &event : recorded) {
        if (event.type == type)
            found.append(event);
    }
    return found;
}

void AccessibilityRecorder::clear()
{
    recorded.clear();
}
