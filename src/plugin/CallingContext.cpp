// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "CallingContext.h"

#include "PickerLog.h"

#include <QApplication>
#include <QThread>

namespace varn::picker {

// Runs three checks on the calling context and keeps the first one that fails as the text for the
// log line, with a null text meaning the call may go on.
bool CallingContext::allows(const char *function)
{
    const QCoreApplication *application = QCoreApplication::instance();
    const char *wrong = nullptr;
    // The order matters: the thread test dereferences the application, so the null test has to
    // come first.
    if (!application)
        wrong = "this process has no QApplication";
    else if (!qobject_cast<const QApplication *>(application))
        wrong = "this process has a QCoreApplication only";
    else if (QThread::currentThread() != application->thread())
        wrong = "it was called from another thread";
    if (!wrong)
        return true;
    qCCritical(lcPicker, "%s must be called on the GUI thread of a QApplication, but %s", function, wrong);
    return false;
}

} // namespace varn::picker
