// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef COM_TOLVANE_EXAM_WINDOWPLACEMENT_H
#define COM_TOLVANE_EXAM_WINDOWPLACEMENT_H

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <optional>

namespace varn::picker {

// The picker window's placement as the host's settings store keeps it: four
// integer keys of one section, read in this order when the window is shown
// and written in this order when it closes.
namespace WindowPlacement {

enum Key { Left, Top, Width, Height };
inline constexpr std::array<Key, 4> keys{Left, Top, Width, Height};

// "选择检查收费项目"
QString section();
// "FormLeft", "FormTop", "FormWidth", "FormHeight".
QString keyName(Key key);
// The key's value in the rectangle, and the rectangle with it set.
int valueOf(const QRect &rect, Key key);
void setValue(QRect &rect, Key key, int value);

// What the store gave for each key (its text) as the integer it holds,
// within the range a window system can reach; nothing for anything else.
using Stored = std::array<std::optional<int>, 4>;
Stored fromStored(const std::array<QString, 4> &stored);

// The design-time placement 200, 150, 630 x 433 scaled by percent as the
// controls are.
QRect scaledDefault(int percent);

// Where the window goes, given what was stored, the defaults for the keys
// that were not, the window's minimum and maximum sizes and the work area of
// every screen (what panels and task bars leave free), in the work area that
// shows most of the window, else the nearest one:
// - a size larger than the work area, stored or default, is capped to it,
//   and the window then moved just as far as it takes to lie wholly in it;
// - a default position is moved just as far as it takes for the window to
//   lie wholly in the work area; a stored one stays as stored while the size
//   fits, so a placement stored whole that fits is taken exactly as stored;
// - a window that no screen shows is then brought back (broughtOnScreen()).
// The minimum size wins over the work area.
QRect placed(const Stored &stored, const QRect &defaults, const QSize &minimum, const QSize &maximum,
             const QList<QRect> &workAreas);

// A window that no screen shows, with less than 50 x 50 pixels of it on
// every work area, moved into the work area of the nearest screen as far as
// its size allows, its top-left corner first; any other window as it is.
QRect broughtOnScreen(const QRect &window, const QList<QRect> &workAreas);

}

} // namespace varn::picker

#endif
