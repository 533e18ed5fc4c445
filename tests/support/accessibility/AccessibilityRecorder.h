// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_ACCESSIBILITYRECORDER_H
#define VARN_TESTS_ACCESSIBILITYRECORDER_H

#include <QAccessible>
#include <QList>
#include <QString>

// One accessibility event as a bridge receives it: what it says and what the
// interface it names showed at that moment. Copies only: an event's
// interface may be gone by the time a test reads the record.
struct RecordedAccessibleEvent
{
    QAccessible::Event type = QAccessible::InvalidEvent;
    QAccessible::Id id = 0; // of the interface the event names
    int child = -1; // the child index the event carries
    QString name;
    QString description;
    QAccessible::State state; // the interface's state when the event came
    QAccessible::State changed; // a state change event's changed states
    // A table model change event's kind and rows.
    int modelChange = -1;
    int firstRow = -1;
    int lastRow = -1;
};

// While one exists, accessibility is active in the process and every event
// is recorded instead of reaching a platform bridge.
class AccessibilityRecorder
{
public:
    AccessibilityRecorder();
    ~AccessibilityRecorder();
    AccessibilityRecorder(const AccessibilityRecorder &) = delete;
    AccessibilityRecorder &operator=(const AccessibilityRecorder &) = delete;

    QList<RecordedAccessibleEvent> events() const;
    QList<RecordedAccessibleEvent> events(QAccessible::Event type) const;
    void clear();
};

#endif
