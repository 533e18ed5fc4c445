// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "FocusObjectLink.h"

#include <QGuiApplication>
#include <QWindow>

namespace varn::platform {

namespace {

// The application's own slot that Qt links; a Qt without it links
// otherwise, and is left alone.
constexpr const char *slotSignature = "_q_updateFocusObject(QObject*)";

} // namespace

void keepOneFocusObjectLink(QWindow *window)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!window || !application || QGuiApplication::focusWindow() != window
        || application->metaObject()->indexOfSlot(slotSignature) < 0)
        return;
    QObject::disconnect(window, SIGNAL(focusObjectChanged(QObject*)), application,
                        SLOT(_q_updateFocusObject(QObject*)));
    QObject::connect(window, SIGNAL(focusObjectChanged(QObject*)), application, SLOT(_q_updateFocusObject(QObject*)));
}

} // namespace varn::platform
