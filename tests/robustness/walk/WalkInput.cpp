// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT
#include "WalkInput.h"

#include <QKeySequence>

namespace walk {

// Classifies the walk's inputs and puts them into words. endsModalRun() answers from the kind
// alone, except for a host's call, where the nested call's kind decides. Input::describe() words
// the input and hands a host's call on to the free describe(), which words the nested call.
bool Input::endsModalRun() const
{
    switch (kind) {
    case Enter:
    case Escape:
    case Ok:
    case AltO:
    case Cancel:
    case AltC:
    case CloseButton:
        return true;
    // Free and a modal show end the run that is up; a modeless show, a show of nothing and an
    // unload do not count as ending it.
    case HostCall:
        return nested.kind == NestedCall::Free || nested.kind == NestedCall::ShowModal;
    default:
        return false;
    }
}

QString describe(const NestedCall &call)
{
    // Same order as the kinds in endingOf() in WalkHost.cpp: ending 1 is Cancel in both.
    static const char *const endings[] = {"OK", "Cancel", "Escape", "Enter"};
    switch (call.kind) {
    case NestedCall::Free:
        return QStringLiteral("Free");
    case NestedCall::ShowModeless:
        return QStringLiteral("modeless show (inst \"%1\")").arg(call.instIdText);
    case NestedCall::ShowNothing:
        return QStringLiteral("show of nothing (inst \"%1\")").arg(call.instIdText);
    case NestedCall::ShowModal:
        // One arg() call with three texts fills the places in a single pass, so a "%2" inside the
        // inst text stays as it is.
        return QStringLiteral("modal pick (inst \"%1\", other field \"%2\", ended by %3)")
            .arg(call.instIdText, call.fieldText, QLatin1String(endings[call.ending]));
    case NestedCall::Unload:
        return QStringLiteral("unload of the library");
    }
    // The switch has no default, so a compiler's switch warning can point to a kind that was left
    // out.
    return {};
}

QString Input::describe() const
{
    switch (kind) {
    case ClickText:
        return QStringLiteral("click on item %1's name").arg(index);
    case ClickZone:
        return QStringLiteral("click on item %1's box").arg(index);
    case DoubleClick:
        return QStringLiteral("double click on item %1").arg(index);
    case RightClick:
        return QStringLiteral("right click on item %1").arg(index);
    case Space:
        return QStringLiteral("Space");
    case Enter:
        return QStringLiteral("Enter");
    case Escape:
        return QStringLiteral("Escape");
    case Backspace:
        return QStringLiteral("Backspace");
    case Navigate:
        // Gives the key's portable name, such as "Left", whatever the language.
        return QKeySequence(key).toString();
    case Type:
        return QStringLiteral("typing \"%1\"").arg(text);
    case Commit:
        return QStringLiteral("input method commits \"%1\"").arg(text);
    case Wheel:
        return QStringLiteral("wheel %1").arg(delta);
    case Hover:
        return QStringLiteral("hover on item %1").arg(index);
    case Paint:
        return QStringLiteral("paint");
    case Ok:
        return QStringLiteral("OK clicked");
    case AltO:
        return QStringLiteral("Alt+O");
    case Cancel:
        return QStringLiteral("Cancel clicked");
    case AltC:
        return QStringLiteral("Alt+C");
    case CloseButton:
        return QStringLiteral("title bar's close clicked");
    case HostCall:
        // The qualifier is needed: inside the member function, plain describe would find only
        // Input::describe().
        return QStringLiteral("host timer: ") + walk::describe(nested);
    }
    return {};
}

} // namespace walk
