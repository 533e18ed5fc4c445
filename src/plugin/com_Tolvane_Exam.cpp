// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The plug-in's whole boundary: the two exported functions and the one
// picker dialog they share. No exception ever leaves either function, and
// whatever a call reaches out to (a service member, the target's accessors,
// a message box's event loop) may call either function again: the dialog in
// use then goes only once the outermost call using it returns.
#include "CallingContext.h"
#include "IntegerText.h"
#include "PickerLog.h"
#include "PickerTarget.h"
#include "PickerUse.h"
#include "SelectSample.h"

#include "Application.h"
#include "Exception.h"
#include "ImageMetaTypes.h"
#include "TClientDataSet.h"
#include "TVarnCheckListBox20.h"
#include "TsuiButton.h"
#include "TsuiForm.h"
#include "TsuiTitleButton.h"

#include <varn/picker.h>

#include <QPointer>

#include <type_traits>

using namespace varn::platform;
using namespace varn::picker;

namespace {

// The one picker; empty until the first show and after it is destroyed.
QPointer<TFormSelectSample> PickerDialog;

// Empties PickerDialog if it holds the dialog, then destroys the dialog as
// soon as no call uses it.
void destroyDialog(TFormSelectSample *dialog)
{
    if (PickerDialog == dialog)
        PickerDialog = nullptr;
    PickerLifetime::destroy(dialog);
}

TFormSelectSample *pickerDialog()
{
    if (PickerDialog)
        return PickerDialog;
    qCDebug(lcPicker, "creating the picker");
    auto *created = new TFormSelectSample();
    // Creation calls the providers, and a nested call may have made a picker
    // meanwhile: that one is the picker, which the user may already see.
    if (PickerDialog) {
        PickerLifetime::destroy(created);
        return PickerDialog;
    }
    PickerDialog = created;
    return created;
}

// Once no picker is left, a host may unload the library: nothing of Qt's
// process-wide state may point into it any more.
void releaseProcessWideState()
{
    ImageMetaTypes::unregister({&TFormSelectSample::staticMetaObject, &TVarnCheckListBox20::staticMetaObject,
                                &TsuiForm::staticMetaObject, &TsuiButton::staticMetaObject,
                                &TsuiTitleButton::staticMetaObject, &TClientDataSet::staticMetaObject});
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
// each call out of the library the host may have freed the picker, and then
// nothing more is done with it.
void showPicker(TFormSelectSample *dialog, QObject *target)
{
    const PickerTarget control(target);
    const quint8 mode = control.showMode();
    if (PickerLifetime::isDoomed(dialog))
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
        if (PickerLifetime::isDoomed(dialog))
            return;
        dialog->setInitialText(text);
        const int outcome = dialog->showModal();
        if (PickerLifetime::isDoomed(dialog))
            return;
        if (outcome == TForm::mrOk && !dialog->selectedText().isEmpty())
            control.setText(dialog->selectedText());
        break;
    }
    default:
        break;
    }
}

bool showGuarded(TFormSelectSample *dialog, QObject *target)
{
    try {
        showPicker(dialog, target);
        return true;
    } catch (...) {
        // A call made while the user reads the message meets the picker as it
        // is; whatever it does, the failed dialog goes afterwards.
        reportFailure(dialog, currentExceptionMessage());
        destroyDialog(dialog);
        return false;
    }
}

} // namespace

extern "C" Q_DECL_EXPORT bool ShowVarnImeWindow(QObject *target, QString instIdText)
{
    if (!CallingContext::allows("ShowVarnImeWindow"))
        return false;
    try {
        PickerLifetime::destroyUnused();
        TFormSelectSample *dialog = pickerDialog();
        const PickerUse use(dialog, UseFrame::EntryPoint);
        dialog->setInstId(textToInt(instIdText, 0));
        const bool result = showGuarded(dialog, target);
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
        if (PickerDialog)
            destroyDialog(PickerDialog);
        PickerLifetime::destroyUnused();
        if (TFormSelectSample::liveCount() == 0)
            releaseProcessWideState();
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
