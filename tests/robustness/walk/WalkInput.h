// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT
#ifndef VARN_TESTS_WALKINPUT_H
#define VARN_TESTS_WALKINPUT_H

#include <QList>
#include <QString>

namespace walk {

// A call the host makes from inside the plug-in: from the Prompt of a
// failure, or from a timer that fires during a modal run.
struct NestedCall
{
    enum Kind { Free, ShowModeless, ShowNothing, ShowModal, Unload };
    Kind kind = Free;
    QString instIdText;
    // The text of the host's other field, which the nested call targets.
    QString fieldText;
    // ShowModal: how the user ends the run it starts (Ok, Cancel, Escape or Enter).
    int ending = 0;
};

// One thing the user (or a host timer) does to a picker on screen.
struct Input
{
    enum Kind {
        ClickText, // on item index's name
        ClickZone, // on item index's check box
        DoubleClick, // on item index's name
        RightClick, // on item index
        Space,
        Enter,
        Escape,
        Backspace,
        Navigate, // key: an arrow, Home, End, Page Up or Down
        Type, // text: typed as keys
        Commit, // text: committed by an input method
        Wheel, // delta
        Hover, // the tooltip of item index
        Paint,
        Ok,
        AltO,
        Cancel,
        AltC,
        CloseButton, // the title bar's close button
        HostCall, // nested: the host's timer calls the library
    };
    Kind kind = Paint;
    int index = -1;
    int key = 0;
    int delta = 0;
    QString text;
    NestedCall nested;

    // Whether the input ends a modal run by itself.
    bool endsModalRun() const;
    QString describe() const;
};

// An input as it was made, with what the list said about it.
struct RecordedInput
{
    Input input;
    // The item under the pointer of a click or hover, -1 for none; for a
    // double click, the item under it at the second press (the first may
    // have scrolled the list).
    int hit = -1;
    int secondHit = -1;
    // The list afterwards; empty when no picker was left.
    int currentAfter = -1;
    QList<bool> ticksAfter;
};

QString describe(const NestedCall &call);

} // namespace walk

#endif
