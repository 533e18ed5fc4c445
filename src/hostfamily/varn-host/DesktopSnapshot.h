// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOST_DESKTOPSNAPSHOT_H
#define VARN_HOST_DESKTOPSNAPSHOT_H

#include <QImage>

class QWidget;

namespace varn::hostfamily {

// A picture of the primary screen as the application's windows cover it,
// made from the windows themselves so it also works where no screen can be
// read back (the offscreen platform).
class DesktopSnapshot
{
public:
    // Every visible top-level window painted at its geometry on a
    // screen-sized canvas: bottom first, the others above it in the order the
    // application lists them, windows that stay on top last.
    static QImage compose(QWidget *bottom);
};

} // namespace varn::hostfamily

#endif
