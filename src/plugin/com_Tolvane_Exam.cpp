// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The plug-in's whole boundary: the two exported functions and the one
// picker dialog they share. No exception ever leaves either function, and
// whatever a call reaches out to (a service member, the target's accessors,
// a message box's event loop) may call either function again: the dialog in
// use then goes only once the outermost call using it returns.
//
// From its first picker to the Free that leaves none the plug-in is in use:
// it keeps its own image loaded, so that a host that unloads it meanwhile
// (without Free) only lowers the loader's count and nothing that points into
// the library dangles; and its pickers end with the host's application.
#include "CallingContext.h"
#include "IntegerText.h"
#include "OwnImage.h"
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

#include <QCoreApplication>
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

// Whether endPickersWithApplication is among the application's post routines.
bool EndsWithApplication = false;

// The first thing the host's QApplication does as it is destroyed: the
// pickers go while their windows, their services and Qt still work, rather
// than outlive the application in a library that stays loaded.
void endPickersWithApplication()
{
    EndsWithApplication = false;
    qCDebug(lcPicker, "the application goes, and the picker with it");
    if (PickerDialog)
        destroyDialog(PickerDialog);
    PickerLifetime::destroyUnused();
}

// The plug-in comes into use (see the top of this file).
void enterUse()
{
    OwnImage::hold();
    if (!EndsWithApplication) {
        qAddPostRoutine(endPickersWithApplication);
        EndsWithApplication = true;
    }
}

// Once no picker is left, a host may unload the library: nothing of Qt's
// process-wide state may point into it any more.
void leaveUse()
{
    ImageMetaTypes::unregister({&TFormSelectSample::staticMetaObject, &TVarnCheckListBox20::staticMetaObject,
                                &TsuiForm::staticMetaObject, &TsuiButton::staticMetaObject,
                                &TsuiTitleButton::staticMetaObject, &TClientDataSet::staticMetaObject});
    if (EndsWithApplication) {
        qRemovePostRoutine(endPickersWithApplication);
        EndsWithApplication = false;
    }
    // Last: the host that called Free holds the library until it unloads it.
    OwnImage::release();
}

TFormSelectSample *pickerDialog()
{
    if (PickerDialog)
        return PickerDialog;
    qCDebug(lcPicker, "creating the picker");
    // Before the dialog leaves anything in Qt's process-wide state.
    enterUse();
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
            leaveUse();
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
