// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "ModalRun.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

QWidget *ModalRun::pickerWindow()
{
    // A picker that was freed while a call still uses it lives on, hidden,
    // beside the one a nested call made: the one on screen is the picker.
    QWidget *found = nullptr;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        if (widget->objectName() != QLatin1String("FormSelectSample"))
            continue;
        if (widget->isVisible())
            return widget;
        if (!found)
            found = widget;
    }
    return found;
}

bool ModalRun::run(const std::function<bool()> &show, const std::function<void()> &during)
{
    bool timedOut = false;
    // Timers of this call only: a run that never starts must not leave them
    // to fire in a later one.
    QTimer act;
    act.setSingleShot(true);
    QObject::connect(&act, &QTimer::timeout, qApp, [&] {
        if (during)
            during();
    });
    act.start(0);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [&] {
        if (QWidget *dialog = pickerWindow(); dialog && dialog->isVisible()) {
            timedOut = true;
            dialog->close();
        }
    });
    watchdog.start(5000);
    const bool result = show();
    if (timedOut)
        QTest::qFail("the modal run did not end by itself and was cancelled", __FILE__, __LINE__);
    return result;
}
