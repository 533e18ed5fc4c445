// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "SearchIndicator.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace varn::platform {

namespace {

// Between the box's frame and its text.
constexpr int kPadding = 3;

} // namespace

SearchIndicator::SearchIndicator(const QString &typed, const QString &composing)
    : m_typed(typed)
    , m_composing(composing)
{
}

bool SearchIndicator::isShown() const
{
    // Text still being composed is enough on its own, before anything has been committed to the
    // search.
    return !m_typed.isEmpty() || !m_composing.isEmpty();
}

QRect SearchIndicator::rect(const QFontMetrics &metrics, int itemHeight, const QRect &client, const QRect &current) const
{
    // Padding and a one-pixel frame on both sides: text 40 wide gives a box 48 wide.
    const QSize size(metrics.horizontalAdvance(m_typed + m_composing) + 2 * kPadding + 2, itemHeight + 2);
    const QRect area = client.adjusted(1, 1, -1, -1);
    // QRect's right() and bottom() are the last pixels inside, hence the + 1: with right() at 198,
    // a box 48 wide starts at 151.
    const QPoint bottomRight(area.right() - size.width() + 1, area.bottom() - size.height() + 1);
    for (const QPoint corner : {bottomRight, QPoint(bottomRight.x(), area.top()), QPoint(area.left(), bottomRight.y())}) {
        const QRect box(corner, size);
        // An empty current rectangle intersects nothing, so the first corner, bottom right, is
        // taken.
        if (!box.intersects(current))
            return box;
    }
    return QRect(bottomRight, size);
}

void SearchIndicator::paint(QPainter &painter, const QPalette &palette, const QRect &rect) const
{
    painter.save();
    painter.fillRect(rect, palette.toolTipBase());
    painter.setPen(palette.color(QPalette::Highlight));
    // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle given, so
    // it is shrunk to stay in the filled box.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.setPen(palette.color(QPalette::ToolTipText));
    const QRect textRect = rect.adjusted(kPadding + 1, 0, -kPadding - 1, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_typed + m_composing);
    if (!m_composing.isEmpty()) {
        const QFontMetrics metrics = painter.fontMetrics();
        const int left = textRect.left() + metrics.horizontalAdvance(m_typed);
        // One pixel below the baseline of the vertically centred text, but no lower than the box's
        // last row when the font is tall for it.
        const int y = std::min(textRect.bottom(),
                               textRect.top() + (textRect.height() - metrics.height()) / 2 + metrics.ascent() + 1);
        painter.drawLine(left, y, left + metrics.horizontalAdvance(m_composing), y);
    }
    painter.restore();
}

} // namespace varn::platform
