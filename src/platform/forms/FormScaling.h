// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_FORMSCALING_H
#define VARN_PLATFORM_FORMSCALING_H

class QFont;
class QWidget;

namespace varn::platform {

namespace FormScaling {

// The scaling percentage for a screen width against the 1024 pixels the
// forms were designed at, rounded to nearest with halves to even.
int percentForScreenWidth(int screenWidth);

// The primary screen's width in pixels.
int primaryScreenWidth();

// value * m / d rounded to nearest, halves away from zero.
int mulDiv(int value, int m, int d);

// The font with its pixel (or point) height scaled by m / d.
QFont scaledFont(QFont font, int m, int d);

// Scales the form's client size and, for all its descendants, positions,
// sizes and font heights by m / d. Minimum and maximum sizes stay as they are.
void scaleBy(QWidget *form, int m, int d);

}

} // namespace varn::platform

#endif
