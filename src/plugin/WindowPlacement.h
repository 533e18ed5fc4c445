#ifndef COM_TOLVANE_EXAM_WINDOWPLACEMENT_H
#define COM_TOLVANE_EXAM_WINDOWPLACEMENT_H

#include <QList>
#include <QRect>
#include <QString>

#include <array>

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

// The geometry that what the store gave for each key (its text) asks for:
// an integer as stored, within the range a window system can reach; for
// anything else, or nothing, the key's design-time default (200, 150, 630,
// 433) scaled by percent as the controls are scaled.
QRect fromStored(const std::array<QString, 4> &stored, int percent);

// A window that no screen shows, with less than 50 x 50 pixels of it on
// every screen's available geometry, moved into the available geometry of
// the nearest screen as far as its size allows, its top-left corner first;
// any other window as it is.
QRect broughtOnScreen(const QRect &window, const QList<QRect> &availableGeometries);

}

} // namespace varn::picker

#endif
