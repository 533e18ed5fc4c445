// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_TSUIUISTYLE_H
#define VARN_PLATFORM_TSUIUISTYLE_H

#include <QObject>

namespace varn::platform {

Q_NAMESPACE

// The visual styles of the skin pack. The host names its style by number:
//
//   0  WinXP      blue title bar, beige buttons (the design style)
//   1  MacOS      silver title bar, aqua buttons
//   2  DeepBlue   dark navy title bar, steel buttons
//   3  Protein    green title bar, mint buttons
//   4  BlueGlass  light glassy blue title bar, pale blue buttons
//
// Any other number, negative ones included, is WinXP.
enum class TsuiUIStyle {
    WinXP,
    MacOS,
    DeepBlue,
    Protein,
    BlueGlass,
};
Q_ENUM_NS(TsuiUIStyle)

TsuiUIStyle uiStyleFromNumber(int number);

} // namespace varn::platform

#endif
