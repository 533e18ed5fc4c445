// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_FOCUSOBJECTLINK_H
#define VARN_PLATFORM_FOCUSOBJECTLINK_H

class QWindow;

namespace varn::platform {

// Qt links the focus window's focusObjectChanged to the application each
// time a window is activated, and unlinks it only when another window
// takes the focus from it. A kept window that is closed and activated again
// gathers one more link each time, and every change of its focus object is
// then handed to the input method, and told as the application's
// focusObjectChanged, once per link: after a day of picks, thousands of
// times. For the focus window, this leaves the one link Qt means it to have.
void keepOneFocusObjectLink(QWindow *window);

} // namespace varn::platform

#endif
