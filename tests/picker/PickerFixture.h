// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_PICKERFIXTURE_H
#define VARN_TESTS_PICKERFIXTURE_H

#include "ListProbe.h"
#include "ModalRun.h"
#include "RecordingControl.h"
#include "TargetEdit.h"

// The plug-in's exported functions, declared as a host declares them.
#include <varn/picker.h>

#include <QRect>
#include <QStringList>

#include <functional>

// A picker test: every test starts with no picker and a reset recorder,
// and ends with no window and no service left behind.
class PickerTestCase : public QObject
{
    Q_OBJECT
protected Q_SLOTS:
    void init();
    void cleanup();
};

namespace Picker {

// The recording provider that serves the plug-in's services in this process.
RecordingControl *recorder();

// A data packet with the fields ExamName and OrderNo and one row per name.
QByteArray packetOf(const QStringList &names);

// The picker window, or nullptr when none exists.
QWidget *window();
ListProbe list();
QWidget *button(const char *objectName);
QVariant dialogProperty(const char *name);

// Calls ShowVarnImeWindow for a modal pick and runs during() once the
// dialog is up inside its run. A run that during() does not end is
// cancelled after a few seconds, and the test fails.
bool pick(TargetEdit *target, const QString &instIdText, const std::function<void()> &during);

// Changes item index of the picker's list the way a user or the program
// does: "zone" and "text" click it there ("zone twice", "text twice" click
// twice), "space" and "enter" press the key with it current, "setChecked"
// ticks it through the list's member.
void changeItem(const QString &how, int index);

// The section of the settings store that keeps the picker's placement, its
// keys in the order the picker reads and writes them, and the writes of a
// close that saves the placement r.
QString placementSection();
QStringList placementKeys();
QStringList placementWrites(const QRect &r);

// Failure texts as the user sees them.
QString failureText(const QString &message);

// Destroys any picker and resets the recorder: every test starts afresh.
void resetAll();

}

#endif
