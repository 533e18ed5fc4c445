// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_REPAINTCOPY_H
#define VARN_PLATFORM_REPAINTCOPY_H

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QRect>

class QPaintEvent;
class QWidget;

namespace varn::platform {

// What a widget painted the last time, copied when it is painted again over
// the same pixels in the same state instead of being drawn again. A widget
// whose drawing depends on nothing but its state and what lies beneath it
// (antialiased edges blend over it) gets the very pixels drawing would give.
// It keeps what lay beneath it and what it painted there, read from the
// target of the paint, and copies only where
// - the paint covers the whole widget, on a raster image, at a whole scale;
// - the widget's state, as it tells it, and its size, place on the target,
//   scale, font, palette, layout direction and resolution (its own and the
//   target's) are the same;
// - the pixels beneath are the same.
// Otherwise the widget draws itself, and what it drew is kept.
//
//     void Widget::paintEvent(QPaintEvent *event)
//     {
//         if (m_copy.copied(this, event, RepaintCopy::stateOf(a, b, c)))
//             return;
//         ... draws as ever ...
//         m_copy.keep();
//     }
class RepaintCopy
{
public:
    // At the start of the widget's paintEvent, with everything its drawing
    // depends on besides the pixels beneath and what copied() adds itself:
    // true when what it painted the last time was copied, and nothing is
    // left to do; false when the widget is to draw itself.
    bool copied(QWidget *widget, const QPaintEvent *event, const QByteArray &state);
    // After the widget has drawn itself in the paint that copied() let
    // through: keeps what it painted, where that paint could be copied.
    void keep();

    // The state as bytes, from anything QDataStream writes.
    template<typename... Parts>
    static QByteArray stateOf(const Parts &...parts)
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        (stream << ... << parts);
        return bytes;
    }

    // For the tests that compare the two: false draws every paint.
    static void setEnabled(bool enabled);

private:
    QByteArray m_state;
    QImage m_beneath;
    QImage m_painted;
    // The paint that copied() let through, until keep().
    const QImage *m_target = nullptr;
    QRect m_deviceRect;
    int m_ratio = 1;
};

} // namespace varn::platform

#endif
