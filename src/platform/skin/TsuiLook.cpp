// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "TsuiLook.h"

namespace varn::platform {

namespace {

// What a style chooses; the hover, pressed and disabled faces follow from it
// so every style reacts the same way.
struct StyleColours
{
    // The ends of the title band's gradient. TsuiForm also lightens the top one for the rim and
    // darkens the bottom one for the caption's shadow.
    QColor titleTop;
    QColor titleBottom;
    TsuiFace titleButton;
    QColor titleGlyph;
    TsuiFace button;
    QColor buttonFocus;
    // Selected text is white in every style, so this must be dark enough to read it on; TsuiForm
    // also uses it for links.
    QColor highlight;
};

// The values are matched to the fields by position, a face being top, bottom, border. Two swapped
// colours would still compile.
StyleColours coloursOf(TsuiUIStyle style)
{
    switch (style) {
    case TsuiUIStyle::MacOS:
        return {{150, 156, 168},
                {92, 98, 112},
                {{236, 238, 242}, {176, 182, 194}, {70, 76, 90}},
                {50, 54, 64},
                {{214, 234, 252}, {120, 178, 236}, {68, 108, 168}},
                {22, 82, 160},
                {40, 100, 200}};
    case TsuiUIStyle::DeepBlue:
        return {{44, 66, 130},
                {12, 24, 70},
                {{90, 112, 170}, {40, 58, 118}, {180, 194, 224}},
                {255, 255, 255},
                {{228, 234, 244}, {172, 186, 212}, {36, 56, 106}},
                {34, 62, 140},
                {44, 66, 130}};
    case TsuiUIStyle::Protein:
        return {{84, 170, 100},
                {28, 108, 50},
                {{130, 204, 140}, {50, 140, 70}, {226, 246, 228}},
                {255, 255, 255},
                {{240, 252, 240}, {188, 226, 194}, {38, 108, 58}},
                {24, 112, 48},
                {34, 120, 60}};
    case TsuiUIStyle::BlueGlass:
        return {{132, 190, 246},
                {48, 118, 210},
                {{186, 222, 252}, {86, 150, 226}, {236, 246, 255}},
                {255, 255, 255},
                {{246, 251, 255}, {190, 216, 246}, {62, 112, 182}},
                {26, 96, 196},
                {40, 104, 196}};
    // WinXP leaves the switch for the return below, which also serves a value outside the enum.
    // With no default label, compilers can warn about a style that has no case.
    case TsuiUIStyle::WinXP:
        break;
    }
    return {{38, 118, 246},
            {0, 58, 208},
            {{120, 176, 255}, {36, 104, 240}, {236, 242, 255}},
            {255, 255, 255},
            {{255, 255, 255}, {222, 218, 206}, {0, 60, 116}},
            {168, 92, 0},
            {49, 106, 197}};
}

TsuiFace hovered(const TsuiFace &face)
{
    // White cannot get lighter, so on the WinXP button, whose top is white, only the lower part of
    // the gradient changes.
    return {face.top.lighter(115), face.bottom.lighter(115), face.border};
}

// A pressed face looks pushed in: its gradient turns over and darkens.
TsuiFace pressed(const TsuiFace &face)
{
    // darker(112) divides the brightness by 1.12. On the WinXP button the new top goes from 222 to
    // about 198 and the new bottom from 255 to about 245, so the darker end is now above.
    return {face.bottom.darker(112), face.top.darker(104), face.border.darker(115)};
}

} // namespace

// Built anew at each call and returned by value; a caller that refers to a face inside it, as
// TsuiButton does when painting, must keep the look alive meanwhile.
TsuiLook lookOf(TsuiUIStyle style)
{
    const StyleColours colours = coloursOf(style);
    // Designated initialisers must keep the order in which TsuiLook declares its fields. The
    // disabled face and the text colours are the same for every style.
    return {
        .titleTop = colours.titleTop,
        .titleBottom = colours.titleBottom,
        .titleButton = colours.titleButton,
        .titleButtonHover = hovered(colours.titleButton),
        .titleButtonPressed = pressed(colours.titleButton),
        .titleGlyph = colours.titleGlyph,
        .button = colours.button,
        .buttonHover = hovered(colours.button),
        .buttonPressed = pressed(colours.button),
        .buttonDisabled = {{245, 244, 238}, {236, 235, 228}, {202, 200, 188}},
        .buttonFocus = colours.buttonFocus,
        .buttonText = Qt::black,
        .buttonDisabledText = {161, 161, 146},
        .base = Qt::white,
        .text = Qt::black,
        .highlight = colours.highlight,
        .highlightedText = Qt::white,
    };
}

} // namespace varn::platform
