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

QList<QRect> WindowSystem::availableGeometries()
{
    QList<QRect> geometries;
    for (const QScreen *screen : QGuiApplication::screens())
        geometries.append(screen->availableGeometry());
    return geometries;
}

} // namespace varn::platform
