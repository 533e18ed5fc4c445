// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "FocusObjectLink.h"

#include <QGuiApplication>
#include <QWindow>

#include <utility>

namespace varn::platform {

void keepOneFocusObjectLink(QWindow *window)
{
    if constexpr (!focusObjectLinkMended)
        return;
    QCoreApplication *application = QCoreApplication::instance();
    // Any other window is left alone: connecting it here would give it a link although it has no
    // focus.
    if (!window || !application || QGuiApplication::focusWindow() != window)
        return;
    if (application->metaObject()->indexOfSlot(focusObjectLinkSlot) < 0) {
        // Static, so the warning comes once per process and not at each call.
        static bool told = false;
        if (!std::exchange(told, true))
            qWarning("Qt %s has no QGuiApplication::%s: a kept window gathers focus object links again", qVersion(),
                     focusObjectLinkSlot);
        return;
    }
    // Disconnecting drops all equal links at once, so five gathered ones become none and the
    // connect makes one. In the reverse order none would remain.
    QObject::disconnect(window, SIGNAL(focusObjectChanged(QObject *)), application, SLOT(_q_updateFocusObject(QObject *)));
    QObject::connect(window, SIGNAL(focusObjectChanged(QObject *)), application, SLOT(_q_updateFocusObject(QObject *)));
}

} // namespace varn::platform
