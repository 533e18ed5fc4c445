// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "CopyingScrollBar.h"

#include "CheckListItemPainter.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionSlider>


namespace varn::platform {

namespace {

bool copyingEnabled = true;

} // namespace

CopyingScrollBar::CopyingScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
}

void CopyingScrollBar::setEnabled(bool enabled)
{
    copyingEnabled = enabled;
}

bool CopyingScrollBar::copyable(const QPaintEvent *event, QPainter &painter, State &state, const QImage *&target)
{
    if (!copyingEnabled || underMouse() || isSliderDown() || QApplication::mouseButtons() != Qt::NoButton
        || !(QRegion(rect()) - event->region()).isEmpty())
        return false;
    target = CheckListItemPainter::wholePixelTarget(painter, state.ratio);
    if (!target)
        return false;
    state.deviceRect = painter.deviceTransform().mapRect(QRectF(rect())).toAlignedRect();
    if (!target->rect().contains(state.deviceRect))
        return false;
    QStyleOptionSlider option;
    initStyleOption(&option);
    state.style = style();
    state.rect = option.rect;
    state.state = int(option.state);
    state.direction = option.direction;
    state.paletteKey = option.palette.cacheKey();
    state.minimum = option.minimum;
    state.maximum = option.maximum;
    state.position = option.sliderPosition;
    state.value = option.sliderValue;
    state.singleStep = option.singleStep;
    state.pageStep = option.pageStep;
    state.upsideDown = option.upsideDown;
    state.enabled = isEnabled();
    state.active = isActiveWindow();
    state.format = target->format();
    return true;
}

void CopyingScrollBar::paintEvent(QPaintEvent *event)
{
    State state;
    const QImage *target = nullptr;
    {
        QPainter painter(this);
        if (!copyable(event, painter, state, target)) {
            m_painted = QImage();
            painter.end();
            QScrollBar::paintEvent(event);
            return;
        }
        const QImage beneath = target->copy(state.deviceRect);
        if (!m_painted.isNull() && state == m_state && beneath == m_beneath) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPoint(0, 0), m_painted);
            return;
        }
        m_beneath = beneath;
    }
    QScrollBar::paintEvent(event);
    m_state = state;
    m_painted = target->copy(state.deviceRect);
    m_painted.setDevicePixelRatio(state.ratio);
}

} // namespace varn::platform
