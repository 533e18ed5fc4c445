// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_FOCUSOBJECTLINK_H
#define VARN_PLATFORM_FOCUSOBJECTLINK_H

#include <QtGlobal>

class QWindow;

namespace varn::platform {

// Qt links the focus window's focusObjectChanged to the application each
// time a window is activated, and unlinks it only when another window
// takes the focus from it. A kept window that is closed and activated again
// gathers one more link each time, and every change of its focus object is
// then handed to the input method, and told as the application's
// focusObjectChanged, once per link: after a day of picks, thousands of
// times. For the focus window, this leaves the one link Qt means it to have.
//
// It mends the Qt versions up to 6.4, Debian 12's, on which tst_form shows
// the gathering; with a later Qt it does nothing, and that test tells
// whether the later Qt needs it too. It relinks through the application's
// slot that Qt links, focusObjectLinkSlot, and says so in a warning where
// a mended Qt lacks it; tst_form fails where the slot is gone.
void keepOneFocusObjectLink(QWindow *window);

inline constexpr bool focusObjectLinkMended = QT_VERSION < QT_VERSION_CHECK(6, 5, 0);
inline constexpr const char *focusObjectLinkSlot = "_q_updateFocusObject(QObject*)";

} // namespace varn::platform

#endif
