// The plug-in's whole boundary: the two exported functions and the one
// picker dialog they share. No exception ever leaves either function.
#include "IntegerText.h"
#include "PickerTarget.h"
#include "SelectSample.h"

#include "core/Exception.h"
#include "forms/Application.h"

#include <QPointer>

using namespace varn::platform;
using namespace varn::picker;

namespace {

const QString failurePrefix = QStringLiteral("调用com_Tolvane_Exam.dll时出现如下的错误：");

// The one picker; empty until the first show and after it is destroyed.
QPointer<TFormSelectSample> PickerDialog;

// A dialog that must go while its own modal run is still on the stack: the
// frame that runs it destroys it once the run has returned.
const char destroyWhenRunEndsProperty[] = "varnDestroyWhenRunEnds";

void destroyDialog(TFormSelectSample *dialog)
{
    if (PickerDialog == dialog)
        PickerDialog = nullptr;
    if (dialog->isInModalRun()) {
        dialog->setProperty(destroyWhenRunEndsProperty, true);
        dialog->setModalResult(TForm::mrCancel);
        return;
    }
    dialog->ReleaseServices();
    delete dialog;
}

bool destroyWhenRunEnds(const TFormSelectSample *dialog)
{
    return dialog->property(destroyWhenRunEndsProperty).toBool();
}

void reportFailure(TFormSelectSample *dialog, const QString &message)
{
    const QString text = failurePrefix + message;
    try {
        dialog->prompt(text);
    } catch (...) {
        // No way to prompt: the message still reaches somebody.
        Application::handleException(text);
    }
}

// Acts on the target's display mode; the failure guard is around it.
void showPicker(TFormSelectSample *dialog, QObject *target)
{
    PickerTarget control(target);
    switch (control.showMode()) {
    case 0:
        dialog->setStayOnTop(true);
        dialog->showModeless();
        break;
    case 1: {
        dialog->setInitialText(control.text());
        const int outcome = dialog->showModal();
        if (destroyWhenRunEnds(dialog))
            break;
        if (outcome == TForm::mrOk && !dialog->selectedText().isEmpty())
            control.setText(dialog->selectedText());
        break;
    }
    default:
        break;
    }
}

} // namespace

extern "C" Q_DECL_EXPORT bool ShowVarnImeWindow(QObject *target, QString instIdText)
{
    try {
        if (!PickerDialog)
            PickerDialog = new TFormSelectSample();
        const QPointer<TFormSelectSample> dialog = PickerDialog;
        dialog->setInstId(textToInt(instIdText, 0));
        bool result = false;
        try {
            showPicker(dialog, target);
            result = true;
        } catch (const std::exception &e) {
            reportFailure(dialog, exceptionMessage(e));
            destroyDialog(dialog);
            return false;
        } catch (...) {
            reportFailure(dialog, QStringLiteral("An unknown error occurred"));
            destroyDialog(dialog);
            return false;
        }
        if (dialog && destroyWhenRunEnds(dialog))
            destroyDialog(dialog);
        return result;
    } catch (...) {
        Application::handleCurrentException();
        return false;
    }
}

extern "C" Q_DECL_EXPORT bool FreeVarnImeWindow()
{
    try {
        if (PickerDialog)
            destroyDialog(PickerDialog);
    } catch (...) {
        Application::handleCurrentException();
    }
    return true;
}
