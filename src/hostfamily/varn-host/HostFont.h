// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOST_HOSTFONT_H
#define VARN_HOST_HOSTFONT_H

#include <QFont>

namespace varn::hostfamily {

// The font of the host's own windows, as the hospital client has it: the
// Windows Song face "宋体" at 12 pixels, then the Song-style CJK faces a
// Linux desktop has, so that Chinese shows in a Song face where "宋体" is
// missing. The faces are the font's own family list: nothing changes for
// the rest of the process.
QFont hostFont();

} // namespace varn::hostfamily

#endif
