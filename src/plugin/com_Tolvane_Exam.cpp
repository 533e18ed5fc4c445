// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The plug-in's whole boundary: the two exported functions and the one
// picker they share. No exception ever leaves either function. Whatever a
// call reaches out to (a service member, the target's accessors, a message
// box's event loop) may call either function again; PickerLifetime keeps the
// rules that make that safe, and the picker's life from its making to the
// Free that leaves none.
#include "CallingContext.h"
#include "IntegerText.h"
#include "PickerLifetime.h"
#include "PickerLog.h"
#include "PickerTarget.h"
#include "SelectSample.h"

#include "Application.h"
#include "Exception.h"

#include <varn/picker.h>

#include <type_traits>

using namespace varn::platform;
using namespace varn::picker;

namespace {

// The one picker, made by the first show that needs it.
TFormSelectSample *PickerDialog()
{
    return static_cast<TFormSelectSample *>(PickerLifetime::process().picker([] { return new TFormSelectSample(); }));
}

void reportFailure(TFormSelectSample *dialog, const QString &message)
{
    const QString text = QStringLiteral("调用com_Tolvane_Exam.dll时出现如下的错误：") + message;
    try {
        dialog->prompt(text);
    } catch (...) {
        // No way to prompt: the message still reaches somebody.
        Application::handleException(text);
    }
}

// Acts on the target's display mode; the failure guard is around it. After
// each call out of the library the call's use says whether the host asked
// the picker to go meanwhile, and then nothing more is done with it.
void showPicker(TFormSelectSample *dialog, const PickerLifetime::Use &use, QObject *target)
{
    const PickerTarget control(target);
    const quint8 mode = control.showMode();
    if (use.pickerEnding())
        return;
    // Above the host's window wherever stay-on-top means nothing (Wayland).
    if (mode <= 1)
        dialog->setTransientParentWindow(control.window());
    switch (mode) {
    case 0:
        dialog->setStayOnTop(true);
        dialog->showModeless();
        break;
    case 1: {
        const QString text = control.text();
        if (use.pickerEnding())
            return;
        dialog->setInitialText(text);
        const int outcome = dialog->showModal();
        if (use.pickerEnding())
            return;
        if (outcome == TForm::mrOk && !dialog->selectedText().isEmpty())
            control.setText(dialog->selectedText());
        break;
    }
    default:
        break;
    }
}

bool showGuarded(TFormSelectSample *dialog, const PickerLifetime::Use &use, QObject *target)
{
    try {
        showPicker(dialog, use, target);
        return true;
    } catch (...) {
        // A call made while the user reads the message meets the picker as it
        // is; whatever it does, the failed dialog goes afterwards.
        reportFailure(dialog, currentExceptionMessage());
        PickerLifetime::process().end(dialog);
        return false;
    }
}

} // namespace

extern "C" Q_DECL_EXPORT bool ShowVarnImeWindow(QObject *target, QString instIdText)
{
    if (!CallingContext::allows("ShowVarnImeWindow"))
        return false;
    try {
        TFormSelectSample *dialog = PickerDialog();
        const PickerLifetime::Use use(dialog, PickerLifetime::Frame::EntryPoint);
        dialog->setInstId(textToInt(instIdText, 0));
        const bool result = showGuarded(dialog, use, target);
        qCDebug(lcPicker, "ShowVarnImeWindow(\"%s\") answers %s", qUtf8Printable(instIdText), result ? "true" : "false");
        return result;
    } catch (...) {
        Application::handleCurrentException();
        return false;
    }
}

extern "C" Q_DECL_EXPORT bool FreeVarnImeWindow()
{
    if (!CallingContext::allows("FreeVarnImeWindow"))
        return false;
    try {
        PickerLifetime::process().endAll();
    } catch (...) {
        Application::handleCurrentException();
    }
    qCDebug(lcPicker, "FreeVarnImeWindow answers true");
    return true;
}

// The definitions are declared by varn/picker.h, so another signature fails
// to compile; and they are what hosts resolve them as.
static_assert(std::is_same_v<decltype(&ShowVarnImeWindow), ShowVarnImeWindowFunction>);
static_assert(std::is_same_v<decltype(&FreeVarnImeWindow), FreeVarnImeWindowFunction>);
