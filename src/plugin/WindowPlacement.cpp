// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "WindowPlacement.h"

#include "IntegerText.h"

#include "FormScaling.h"
#include "OwnedString.h"

#include <QWidget>

#include <algorithm>

using varn::platform::WorkArea;

namespace varn::picker {

namespace {

constexpr int designDefaults[] = {200, 150, 630, 433};

// Distance between two rectangles, 0 when they meet.
qint64 squaredDistance(const QRect &a, const QRect &b)
{
    const auto gap = [](int aStart, int aEnd, int bStart, int bEnd) -> qint64 {
        return std::max<qint64>({0, qint64(bStart) - aEnd, qint64(aStart) - bEnd});
    };
    const qint64 dx = gap(a.left(), a.right(), b.left(), b.right());
    const qint64 dy = gap(a.top(), a.bottom(), b.top(), b.bottom());
    return dx * dx + dy * dy;
}

qint64 shownArea(const QRect &window, const QRect &area)
{
    const QRect shown = window & area;
    return shown.isEmpty() ? 0 : qint64(shown.width()) * shown.height();
}

// The work area that shows most of the window, else the nearest one; there is at least one.
const WorkArea &workAreaOf(const QRect &window, const QList<WorkArea> &workAreas)
{
    const auto most = std::max_element(workAreas.cbegin(), workAreas.cend(), [&](const WorkArea &a, const WorkArea &b) {
        return shownArea(window, a.rect()) < shownArea(window, b.rect());
    });
    if (shownArea(window, most->rect()) > 0)
        return *most;
    return *std::min_element(workAreas.cbegin(), workAreas.cend(), [&](const WorkArea &a, const WorkArea &b) {
        return squaredDistance(window, a.rect()) < squaredDistance(window, b.rect());
    });
}

} // namespace

QString WindowPlacement::section()
{
    // Owned: the store may keep what it is handed.
    return varn::platform::ownedString(u"选择检查收费项目");
}

QString WindowPlacement::keyName(Key key)
{
    static constexpr const char16_t *names[] = {u"FormLeft", u"FormTop", u"FormWidth", u"FormHeight"};
    return varn::platform::ownedString(names[key]);
}

int WindowPlacement::valueOf(const QRect &rect, Key key)
{
    switch (key) {
    case Left:
        return rect.left();
    case Top:
        return rect.top();
    case Width:
        return rect.width();
    case Height:
        return rect.height();
    }
    return 0;
}

void WindowPlacement::setValue(QRect &rect, Key key, int value)
{
    switch (key) {
    case Left:
        rect.moveLeft(value);
        break;
    case Top:
        rect.moveTop(value);
        break;
    case Width:
        rect.setWidth(value);
        break;
    case Height:
        rect.setHeight(value);
        break;
    }
}

WindowPlacement::Stored WindowPlacement::fromStored(const std::array<QString, 4> &stored)
{
    Stored values;
    for (const Key key : keys) {
        // Qt's rectangle arithmetic overflows near the ends of the int
        // range, and no window system reaches past QWIDGETSIZE_MAX.
        if (const std::optional<qint32> value = parseInt32(stored[key]))
            values[key] = std::clamp(*value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    return values;
}

QRect WindowPlacement::scaledDefault(int percent)
{
    QRect rect;
    for (const Key key : keys)
        setValue(rect, key, varn::platform::FormScaling::mulDiv(designDefaults[key], percent, 100));
    return rect;
}

QRect WindowPlacement::placed(const Stored &stored, const QRect &defaults, const QSize &minimum, const QSize &maximum,
                              const QList<WorkArea> &workAreas)
{
    QRect window;
    for (const Key key : keys)
        setValue(window, key, stored[key].value_or(valueOf(defaults, key)));
    // The minimum size holds whatever was stored; no window is larger than the desktop.
    window.setSize(window.size().expandedTo(minimum).boundedTo(maximum));
    if (workAreas.isEmpty())
        return window;
    return workAreaOf(window, workAreas).fitted(window, minimum);
}

} // namespace varn::picker
