// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "WorkArea.h"

#include <algorithm>
#include <cmath>

namespace varn::platform {

namespace {

// What Qt makes of a length or a position from the screen's origin: scaled
// and rounded, as QPoint and QSize multiply by a factor.
int scaled(int value, qreal factor)
{
    return qRound(value * factor);
}

// The fewest and the most device pixels that Qt reports as value
// device-independent ones; value's own scaling where none does.
std::pair<int, int> devicePixelsReportedAs(int value, qreal scale)
{
    const qreal inverse = qreal(1) / scale;
    const int low = int(std::floor((value - 1) * scale));
    const int high = int(std::ceil((value + 1) * scale));
    std::pair<int, int> found{high, low};
    for (int pixels = low; pixels <= high; ++pixels) {
        if (scaled(pixels, inverse) == value)
            found = {std::min(found.first, pixels), std::max(found.second, pixels)};
    }
    if (found.first > found.second)
        return {scaled(value, scale), scaled(value, scale)};
    return found;
}

} // namespace

WorkArea::Axis::Axis(int areaStart, int areaLength, int screenOrigin, qreal factor)
    : start(areaStart)
    , length(areaLength)
    , origin(screenOrigin)
    , scale(factor)
{
    // The desktop's area starts at the latest device pixel and ends at the
    // earliest that Qt would have reported as this one.
    const auto [earliestStart, latestStart] = devicePixelsReportedAs(start - origin, scale);
    deviceStart = origin + latestStart;
    deviceEnd = origin + earliestStart + devicePixelsReportedAs(length, scale).first;
}

int WorkArea::Axis::deviceStartOf(int position) const
{
    return origin + scaled(position - origin, scale);
}

int WorkArea::Axis::firstInside() const
{
    int position = start;
    while (deviceStartOf(position) < deviceStart)
        ++position;
    while (deviceStartOf(position - 1) >= deviceStart)
        --position;
    return position;
}

int WorkArea::Axis::lastInside(int windowLength) const
{
    const int deviceLength = scaled(windowLength, scale);
    int position = start + length - windowLength;
    while (deviceStartOf(position) + deviceLength > deviceEnd)
        --position;
    while (deviceStartOf(position + 1) + deviceLength <= deviceEnd)
        ++position;
    return position;
}

std::pair<int, int> WorkArea::Axis::fitted(int position, int windowLength, int minimum) const
{
    const int first = firstInside();
    int fittedLength = std::max(minimum, std::min(windowLength, length));
    while (fittedLength > minimum && lastInside(fittedLength) < first)
        --fittedLength;
    const int last = lastInside(fittedLength);
    return {last < first ? first : std::clamp(position, first, last), fittedLength};
}

WorkArea::WorkArea(const QRect &area, QPoint screenOrigin, qreal scale)
    : m_area(area)
    , m_horizontal(area.left(), area.width(), screenOrigin.x(), scale)
    , m_vertical(area.top(), area.height(), screenOrigin.y(), scale)
{
}

QRect WorkArea::fitted(const QRect &window, const QSize &minimum) const
{
    const auto [left, width] = m_horizontal.fitted(window.left(), window.width(), minimum.width());
    const auto [top, height] = m_vertical.fitted(window.top(), window.height(), minimum.height());
    return QRect(left, top, width, height);
}

} // namespace varn::platform
