// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_TSUILOOK_H
#define VARN_PLATFORM_TSUILOOK_H

#include "TsuiUIStyle.h"

#include <QColor>

namespace varn::platform {

// The colours of one raised face: a vertical gradient and its outline.
struct TsuiFace
{
    QColor top;
    QColor bottom;
    QColor border;
};

// Everything a visual style decides about colour, in one place, so the frame
// and the buttons of one style always agree.
struct TsuiLook
{
    // The title bar band, top to bottom.
    QColor titleTop;
    QColor titleBottom;

    // The title bar's own buttons (close, control box).
    TsuiFace titleButton;
    TsuiFace titleButtonHover;
    TsuiFace titleButtonPressed;
    QColor titleGlyph;

    // Push buttons on the body.
    TsuiFace button;
    TsuiFace buttonHover;
    TsuiFace buttonPressed;
    TsuiFace buttonDisabled;
    QColor buttonFocus;
    QColor buttonText;
    QColor buttonDisabledText;
};

TsuiLook lookOf(TsuiUIStyle style);

} // namespace varn::platform

#endif
