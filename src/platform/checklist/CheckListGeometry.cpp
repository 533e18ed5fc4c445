// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "CheckListGeometry.h"

#include <Qt>

#include <algorithm>

namespace varn::platform {

// Works out a check list's layout once, in the constructor, and answers each question from the
// stored numbers without changing them. Everything rests on the rows per column: with r rows, item
// i lies in column i / r and row i % r, and hit testing reverses that. Columns are counted over
// the whole list; the first shown column is subtracted to place them on screen.
CheckListGeometry::CheckListGeometry(const Layout &layout, int count, int firstColumn)
    : m_layout(layout)
    , m_count(count)
    , m_firstColumn(firstColumn)
{
    // At least one row, even in an area lower than an item, because the index arithmetic divides
    // by the row count.
    const auto rowsFor = [&](const QRect &client) { return std::max(1, client.height() / std::max(1, layout.itemHeight)); };
    // Rounds up: 10 items in 4 rows give 13 / 4 = 3 columns, and no items give 0.
    const auto columnsFor = [count](int rows) { return (count + rows - 1) / rows; };
    const int border = layout.borderWidth;
    m_client = QRect(QPoint(0, 0), layout.size).adjusted(border, border, -border, -border);
    m_rows = rowsFor(m_client);
    m_totalColumns = columnsFor(m_rows);
    if (m_totalColumns > layout.columns) {
        // The bar takes height away, so the columns are counted again below it.
        m_scrollBarShown = true;
        m_client.setBottom(m_client.bottom() - layout.scrollBarHeight);
        // Fewer rows never need fewer columns, so the bar stays needed and one recount is enough.
        m_rows = rowsFor(m_client);
        m_totalColumns = columnsFor(m_rows);
    }
    m_cellWidth = std::max(1, m_client.width() / std::max(1, layout.columns));
}

int CheckListGeometry::textWidth() const
{
    return m_cellWidth - m_layout.checkWidth - 2 * m_layout.textMargin;
}

QRect CheckListGeometry::scrollBarRect() const
{
    const int border = m_layout.borderWidth;
    const int height = m_scrollBarShown ? m_layout.scrollBarHeight : 0;
    return QRect(border, m_layout.size.height() - border - height, m_layout.size.width() - 2 * border, height);
}

int CheckListGeometry::lastFirstColumn() const
{
    return std::max(0, m_totalColumns - m_layout.columns);
}

QRect CheckListGeometry::cellRect(int index) const
{
    // Negative for a column scrolled off to the left, which puts the cell left of the client area.
    const int column = index / m_rows - m_firstColumn;
    const int row = index % m_rows;
    return QRect(m_client.left() + column * m_cellWidth, m_client.top() + row * m_layout.itemHeight, m_cellWidth,
                 m_layout.itemHeight);
}

QRect CheckListGeometry::checkZoneRect(int index) const
{
    const QRect cell = cellRect(index);
    return QRect(cell.topLeft(), QSize(std::min(m_layout.checkWidth, cell.width()), cell.height()));
}

int CheckListGeometry::indexAt(QPoint pos) const
{
    if (!m_client.contains(pos))
        return -1;
    const int row = (pos.y() - m_client.top()) / m_layout.itemHeight;
    // Pixels left over below the last full row belong to no item; without this check they would
    // hit the next column's first one.
    if (row >= m_rows)
        return -1;
    const int column = m_firstColumn + (pos.x() - m_client.left()) / m_cellWidth;
    const int index = column * m_rows + row;
    return index >= 0 && index < m_count ? index : -1;
}

std::pair<int, int> CheckListGeometry::visibleRange() const
{
    // Rounds up for the strip the cell width's division leaves: 403 pixels in 4 columns make cells
    // of 100, so a fifth column shows 3 pixels.
    const int visibleColumns = (m_client.width() + m_cellWidth - 1) / m_cellWidth;
    const int first = m_firstColumn * m_rows;
    // Multiplied in 64 bits so that the product cannot overflow before the item count caps it.
    const qint64 end = std::min<qint64>(m_count, qint64(m_firstColumn + visibleColumns) * m_rows);
    return {std::min(first, m_count), int(end)};
}

int CheckListGeometry::firstColumnShowing(int index) const
{
    const int column = index / m_rows;
    if (column < m_firstColumn)
        return column;
    if (column >= m_firstColumn + m_layout.columns)
        return column - m_layout.columns + 1;
    return m_firstColumn;
}

std::optional<int> CheckListGeometry::navigationTarget(int current, int key) const
{
    const int last = m_count - 1;
    const int page = m_layout.columns * m_rows;
    int target = 0;
    switch (key) {
    case Qt::Key_Up:
        target = current - 1;
        break;
    case Qt::Key_Down:
        target = current + 1;
        break;
    case Qt::Key_Left:
        target = current - m_rows;
        break;
    case Qt::Key_Right:
        target = current + m_rows;
        break;
    case Qt::Key_PageUp:
        target = current - page;
        break;
    case Qt::Key_PageDown:
        target = current + page;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = last;
        break;
    default:
        return std::nullopt;
    }
    // Checked after the switch, so other keys yield nothing even in an empty list, and before the
    // clamp, which needs last to be at least 0.
    if (last < 0)
        return -1;
    if (current < 0 && key != Qt::Key_End)
        return 0;
    // With 10 items in 4 rows, Right from item 7 aims at 11 and lands on 9.
    return std::clamp(target, 0, last);
}

} // namespace varn::platform
