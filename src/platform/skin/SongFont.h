// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_SONGFONT_H
#define VARN_PLATFORM_SONGFONT_H

#include <QFont>

namespace varn::platform {

// The Windows Song face "宋体" at a pixel height, falling back to the
// Song-style CJK faces found on Linux, so text in it renders as Chinese: of
// those faces, the ones installed (all of them where none is). It changes
// nothing process-wide: a plug-in that is unloaded leaves no substitution
// behind.
QFont songFont(int pixelSize);

// Maps the Windows Song face names "宋体" and "SimSun" to those faces for the
// whole process, for a host whose own windows use them. Calling it again
// changes nothing.
void installSongFontSubstitutes();

} // namespace varn::platform

#endif
