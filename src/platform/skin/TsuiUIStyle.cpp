// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "TsuiUIStyle.h"

namespace varn::platform {

// Maps the host's style number through explicit cases for 1 to 4 and lets the default take the
// rest, so a number is never refused.
TsuiUIStyle uiStyleFromNumber(int number)
{
    switch (number) {
    case 1:
        return TsuiUIStyle::MacOS;
    case 2:
        return TsuiUIStyle::DeepBlue;
    case 3:
        return TsuiUIStyle::Protein;
    case 4:
        return TsuiUIStyle::BlueGlass;
    default:
        return TsuiUIStyle::WinXP;
    }
}

} // namespace varn::platform
