// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "WindowSystem.h"

#include <QGuiApplication>
#include <QScreen>

namespace varn::platform {

// Answers from QGuiApplication what the platform lets windows do and where there is room for them.
bool WindowSystem::canPlaceTopLevelWindows()
{
    // The first call fixes the answer, so the application must exist by then; the prefix also
    // covers names like wayland-egl.
    static const bool canPlace = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return canPlace;
}

QList<WorkArea> WindowSystem::workAreas()
{
    QList<WorkArea> areas;
    // Qt's scale of a screen is its device pixel ratio where the platform
    // adds none of its own, as X11's does not; one that does scales
    // without rounding, which the ratio then only treats more strictly.
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(WorkArea(screen->availableGeometry(), screen->geometry().topLeft(), screen->devicePixelRatio()));
    return areas;
}

} // namespace varn::platform
