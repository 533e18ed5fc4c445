// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_COPYINGSCROLLBAR_H
#define VARN_PLATFORM_COPYINGSCROLLBAR_H

#include "RepaintCopy.h"

#include <QScrollBar>

namespace varn::platform {

// A scroll bar that, painted again over the same pixels in the same state,
// copies what it painted the last time instead of having the style draw
// it again (RepaintCopy): the style's drawing depends on nothing but the
// state and what lies beneath. Its state is the style and the option it
// draws from (range, value, page, size, palette, state), whether it is
// enabled and its window active; it is drawn every time while the pointer
// is over it or a mouse button is down (its hovered and pressed parts,
// which the option does not tell). Its class name stays QScrollBar.
class CopyingScrollBar : public QScrollBar
{
public:
    explicit CopyingScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    RepaintCopy m_copy;
};

} // namespace varn::platform

#endif
