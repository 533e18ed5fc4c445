// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef COM_TOLVANE_EXAM_WINDOWPLACEMENT_H
#define COM_TOLVANE_EXAM_WINDOWPLACEMENT_H

#include "WorkArea.h"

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
// every screen (what panels and task bars leave free): wholly inside the
// work area that shows most of the window, else the nearest one. A window
// that lies inside stays exactly as it is, negative positions included; one
// that reaches past an edge keeps its size and is moved in just as far as
// it takes, every device pixel of it included; a size larger than the work
// area is capped to it. The minimum size wins over the work area.
QRect placed(const Stored &stored, const QRect &defaults, const QSize &minimum, const QSize &maximum,
             const QList<varn::platform::WorkArea> &workAreas);

}

} // namespace varn::picker

#endif
