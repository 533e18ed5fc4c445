// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "RepaintCopy.h"

#include "PixelTarget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace varn::platform {

namespace {

// Replays a widget's last painting when nothing it depends on has changed. On a miss, copied()
// records the state, the pixels beneath and the target, the widget draws, and keep() reads the
// result back from that target. The switch is shared by all instances.
bool copyingEnabled = true;

} // namespace

void RepaintCopy::setEnabled(bool enabled)
{
    copyingEnabled = enabled;
}

bool RepaintCopy::copied(QWidget *widget, const QPaintEvent *event, const QByteArray &state)
{
    // A paint that never reached keep() may have left a pointer to an image since gone.
    m_target = nullptr;
    if (!copyingEnabled || !(QRegion(widget->rect()) - event->region()).isEmpty()) {
        m_painted = QImage();
        return false;
    }
    QPainter painter(widget);
    int ratio = 1;
    const QImage *target = wholePixelTarget(painter, ratio);
    const QRect deviceRect = painter.deviceTransform().mapRect(QRectF(widget->rect())).toAlignedRect();
    if (!target || !target->rect().contains(deviceRect)) {
        m_painted = QImage();
        return false;
    }
    const QByteArray whole = state
                             + stateOf(widget->size(), deviceRect, ratio, int(target->format()), widget->font().key(),
                                       widget->palette().cacheKey(), int(widget->layoutDirection()),
                                       widget->logicalDpiX(), widget->logicalDpiY(), target->logicalDpiX(),
                                       target->logicalDpiY());
    // Taken before the widget draws, while the target still holds only what lies beneath.
    QImage beneath = target->copy(deviceRect);
    if (!m_painted.isNull() && whole == m_state && beneath == m_beneath) {
        // The kept pixels already include what lay beneath, so they replace the target's; blending
        // would apply translucent edges twice.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), m_painted);
        return true;
    }
    m_state = whole;
    m_beneath = std::move(beneath);
    // Without keep() after this, the next paint finds no copy and draws again.
    m_painted = QImage();
    m_target = target;
    m_deviceRect = deviceRect;
    m_ratio = ratio;
    return false;
}

void RepaintCopy::keep()
{
    if (!m_target)
        return;
    m_painted = m_target->copy(m_deviceRect);
    // At ratio 2, a copy 200 pixels wide then draws 100 logical pixels wide, pixel for pixel.
    m_painted.setDevicePixelRatio(m_ratio);
    m_target = nullptr;
}

} // namespace varn::platform
