// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_WINDOWSYSTEM_H
#define VARN_PLATFORM_WINDOWSYSTEM_H

#include "WorkArea.h"

#include <QList>

namespace varn::platform::WindowSystem {

// Whether a client may place its own top-level windows. On Wayland it may
// not: the compositor places them, and Qt then reports them at 0,0 and
// moves them nowhere. Decided once, from the platform's name, since Qt has
// no query for it.
bool canPlaceTopLevelWindows();

// The work area of every screen, in the order Qt lists them.
QList<WorkArea> workAreas();

}

#endif
