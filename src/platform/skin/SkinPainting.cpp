// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "SkinPainting.h"

#include "TsuiLook.h"

#include <QLinearGradient>
#include <QPainter>

namespace varn::platform {

void paintFace(QPainter &painter, const QRectF &rect, const TsuiFace &face, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, face.top);
    gradient.setColorAt(1, face.bottom);
    painter.setBrush(gradient);
    painter.setPen(QPen(face.border, 1));
    // Half a pixel in, so the one-pixel outline lands on whole pixels.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

} // namespace varn::platform
