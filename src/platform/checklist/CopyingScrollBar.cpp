// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "CopyingScrollBar.h"

#include <QApplication>
#include <QPaintEvent>
#include <QStyleOptionSlider>

namespace varn::platform {

// Paints a scroll bar through QScrollBar, or from the copy held by RepaintCopy when its state
// matches the last kept painting.
CopyingScrollBar::CopyingScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
}

void CopyingScrollBar::paintEvent(QPaintEvent *event)
{
    if (underMouse() || isSliderDown() || QApplication::mouseButtons() != Qt::NoButton) {
        // Returns without keep(), so a hovered or pressed look is not recorded as the copy.
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QByteArray state = RepaintCopy::stateOf(
        quintptr(style()), option.rect, int(option.state), int(option.direction), option.palette.cacheKey(),
        option.minimum, option.maximum, option.sliderPosition, option.sliderValue, option.singleStep,
        option.pageStep, option.upsideDown, isEnabled(), isActiveWindow());
    if (m_copy.copied(this, event, state))
        return;
    QScrollBar::paintEvent(event);
    // Has to follow the base class's painting, whose result it records for the next copied() call.
    m_copy.keep();
}

} // namespace varn::platform
