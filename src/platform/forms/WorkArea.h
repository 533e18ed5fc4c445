// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_WORKAREA_H
#define VARN_PLATFORM_WORKAREA_H

#include <QPoint>
#include <QRect>
#include <QSize>

#include <utility>

namespace varn::platform {

// A screen's work area, what panels and task bars leave free, and where a
// top-level window on that screen lies in the window system's own pixels.
//
// Qt works in device-independent pixels. At a scale (QT_SCALE_FACTOR, a
// screen's own) it multiplies a window's position, taken from the screen's
// origin, and its size by the scale and rounds each by itself, so a window
// inside the reported area can still reach a device pixel past it; and the
// area it reports is the desktop's divided by the scale and rounded the same
// way, so two neighbouring device pixels can give the same edge. A window
// counts as inside only where every device pixel of it lies in the
// desktop's work area, whichever of them it was.
class WorkArea
{
public:
    explicit WorkArea(const QRect &area, QPoint screenOrigin = {}, qreal scale = 1);

    // The work area as Qt reports it.
    QRect rect() const { return m_area; }

    // The window made no larger than fits (but no smaller than minimum) and
    // moved just as far as it takes for every device pixel of it to lie in
    // the work area; one that lies inside stays as it is. Where even the
    // minimum does not fit, the window starts at the work area's top left.
    QRect fitted(const QRect &window, const QSize &minimum) const;

private:
    // One axis of the work area: what Qt reports, the screen's origin, and
    // the device pixels [deviceStart, deviceEnd) that surely lie in it.
    struct Axis
    {
        Axis(int areaStart, int areaLength, int screenOrigin, qreal factor);

        // Where a window starting at position starts in device pixels.
        int deviceStartOf(int position) const;
        // The first and the last start at which a window of this length lies
        // inside; the first is past the last where none does.
        int firstInside() const;
        int lastInside(int windowLength) const;
        // A window's start and length along this axis, fitted.
        std::pair<int, int> fitted(int position, int windowLength, int minimum) const;

        int start;
        int length;
        int origin;
        qreal scale;
        int deviceStart;
        int deviceEnd;
    };

    QRect m_area;
    Axis m_horizontal;
    Axis m_vertical;
};

} // namespace varn::platform

#endif
