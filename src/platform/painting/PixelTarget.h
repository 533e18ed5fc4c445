// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_PIXELTARGET_H
#define VARN_PLATFORM_PIXELTARGET_H

class QImage;
class QPainter;

namespace varn::platform {

// The raster image a painter paints on, where it maps logical pixels onto
// whole device pixels of it (a whole scale, ratio, no rotation, a whole
// offset; translation only in its world transform); else null.
const QImage *wholePixelTarget(QPainter &painter, int &ratio);

} // namespace varn::platform

#endif
