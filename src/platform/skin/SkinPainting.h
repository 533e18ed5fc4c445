// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_SKINPAINTING_H
#define VARN_PLATFORM_SKINPAINTING_H

#include <QRectF>

class QPainter;

namespace varn::platform {

struct TsuiFace;

// Paints a raised face: a rounded rectangle filled with the face's vertical
// gradient and outlined in its border colour, the outline inside rect.
void paintFace(QPainter &painter, const QRectF &rect, const TsuiFace &face, qreal radius);

} // namespace varn::platform

#endif
