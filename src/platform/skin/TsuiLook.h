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

// Everything a visual style decides about colour, in one place, so the frame,
// its buttons and the controls on its body of one style always agree.
//
// What tells a state apart stands out from what surrounds it (WCAG 2.1,
// 1.4.3 and 1.4.11): highlighted text on the highlight by at least 4.5:1;
// the focus ring against the body and the button's face, and the highlight
// against the base and light tints of it, by at least 3:1.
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

    // The controls on the body: the background of lists and fields, their
    // text, and what is current or selected in them.
    QColor base;
    QColor text;
    QColor highlight;
    QColor highlightedText;
};

TsuiLook lookOf(TsuiUIStyle style);

} // namespace varn::platform

#endif
