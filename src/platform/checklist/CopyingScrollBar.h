// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_COPYINGSCROLLBAR_H
#define VARN_PLATFORM_COPYINGSCROLLBAR_H

#include <QImage>
#include <QRect>
#include <QScrollBar>

namespace varn::platform {

// A scroll bar that, painted again over the same pixels in the same state,
// copies what it painted the last time instead of having the style draw
// it again: the style's drawing depends on nothing but the state and what
// lies beneath, so the copy has the very pixels drawing would give. It
// keeps what lay beneath it and what it painted there, read from the
// target of the paint, and copies only where
// - the paint covers the whole bar, on a raster image, at a whole scale;
// - the style, the option the bar draws from (range, value, page, size,
//   palette, state), its place on the target and the scale are the same;
// - the pointer is not over it and no mouse button is down (the bar's
//   hovered and pressed parts, which the option does not tell);
// - the pixels beneath are the same.
// Otherwise it is drawn as a QScrollBar is. Its class name stays QScrollBar.
class CopyingScrollBar : public QScrollBar
{
public:
    explicit CopyingScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // For the tests that compare the two: false draws every paint.
    static void setEnabled(bool enabled);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct State
    {
        const QStyle *style = nullptr;
        QRect rect;
        int state = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qint64 paletteKey = 0;
        int minimum = 0;
        int maximum = 0;
        int position = 0;
        int value = 0;
        int singleStep = 0;
        int pageStep = 0;
        bool upsideDown = false;
        bool enabled = true;
        bool active = false;
        QRect deviceRect;
        int ratio = 1;
        QImage::Format format = QImage::Format_Invalid;

        bool operator==(const State &) const = default;
    };
    // The state of a paint that could be copied, false otherwise.
    bool copyable(const QPaintEvent *event, QPainter &painter, State &state, const QImage *&target);

    State m_state;
    QImage m_beneath;
    QImage m_painted;
};

} // namespace varn::platform

#endif
