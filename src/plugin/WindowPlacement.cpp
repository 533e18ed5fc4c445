#include "WindowPlacement.h"

#include "IntegerText.h"

#include "core/OwnedString.h"
#include "forms/FormScaling.h"

#include <QWidget>

#include <algorithm>
#include <limits>

namespace varn::picker {

namespace {

constexpr int designDefaults[] = {200, 150, 630, 433};
constexpr int shownEnough = 50;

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

// The start that keeps [start, start + length) within [areaStart, areaStart + areaLength) as far as it fits.
int keptWithin(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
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
    case Left: return rect.left();
    case Top: return rect.top();
    case Width: return rect.width();
    case Height: return rect.height();
    }
    return 0;
}

void WindowPlacement::setValue(QRect &rect, Key key, int value)
{
    switch (key) {
    case Left: rect.moveLeft(value); break;
    case Top: rect.moveTop(value); break;
    case Width: rect.setWidth(value); break;
    case Height: rect.setHeight(value); break;
    }
}

QRect WindowPlacement::fromStored(const std::array<QString, 4> &stored, int percent)
{
    QRect rect;
    for (const Key key : keys) {
        const int fallback = varn::platform::FormScaling::mulDiv(designDefaults[key], percent, 100);
        // Qt's rectangle arithmetic overflows near the ends of the int
        // range, and no window system reaches past QWIDGETSIZE_MAX.
        setValue(rect, key, std::clamp(textToInt(stored[key], fallback), -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }
    return rect;
}

QRect WindowPlacement::broughtOnScreen(const QRect &window, const QList<QRect> &availableGeometries)
{
    if (availableGeometries.isEmpty())
        return window;
    const QRect *nearest = nullptr;
    qint64 nearestDistance = std::numeric_limits<qint64>::max();
    for (const QRect &area : availableGeometries) {
        const QRect shown = window & area;
        if (shown.width() >= shownEnough && shown.height() >= shownEnough)
            return window;
        if (const qint64 distance = squaredDistance(window, area); distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &area;
        }
    }
    return QRect(keptWithin(window.left(), window.width(), nearest->left(), nearest->width()),
                 keptWithin(window.top(), window.height(), nearest->top(), nearest->height()), window.width(),
                 window.height());
}

} // namespace varn::picker
