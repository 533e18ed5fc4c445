// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "PixelTarget.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace varn::platform {

// Checks the paint engine, then the transforms, and hands out the engine's own image, not a copy;
// ratio is written only on success.
const QImage *wholePixelTarget(QPainter &painter, int &ratio)
{
    QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    const QTransform t = painter.deviceTransform();
    const qreal scale = t.m11();
    // A scale of 1.25 or an offset of 0.5 gives null; a world scale of 2 does too, though the
    // combined scale is whole.
    if (t.type() > QTransform::TxScale || scale != t.m22() || scale < 1 || scale != std::floor(scale)
        || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())
        || painter.worldTransform().type() > QTransform::TxTranslate)
        return nullptr;
    ratio = int(scale);
    return static_cast<const QImage *>(engine->paintDevice());
}

} // namespace varn::platform
