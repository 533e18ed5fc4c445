// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_CHECKLISTGEOMETRY_H
#define VARN_PLATFORM_CHECKLISTGEOMETRY_H

#include <QRect>

#include <optional>
#include <utility>

namespace varn::platform {

// Where everything of the check list lies, and how it scrolls, for one size,
// item count, set of settings and scroll position. Items fill the first
// column top to bottom, then the next; a row of `columns` columns shows at
// once, and the list scrolls by whole columns, always left to right. When the
// items fill more columns than show, a scroll bar takes its height from the
// bottom of the area inside the border, and the rows are counted below it.
//
// It is cheap to work out, so the list works it out afresh for every
// question instead of keeping it up to date.
class CheckListGeometry
{
public:
    struct Layout
    {
        QSize size; // the list's
        int borderWidth = 1;
        int itemHeight = 15;
        int columns = 4; // shown at once
        int scrollBarHeight = 0; // the scroll bar's, when it shows
        int checkWidth = 0; // the check-box zone at the left of every cell
        int textMargin = 0; // on both sides of a cell's text
    };

    // firstColumn: the column shown leftmost, the scroll bar's value.
    CheckListGeometry(const Layout &layout, int count, int firstColumn);

    // Inside the border, above the scroll bar when it shows.
    QRect client() const { return m_client; }
    int rows() const { return m_rows; }
    int cellWidth() const { return m_cellWidth; }
    // The width a cell has for its text.
    int textWidth() const;
    int totalColumns() const { return m_totalColumns; }
    bool scrollBarShown() const { return m_scrollBarShown; }
    QRect scrollBarRect() const;
    // The scroll bar's range is 0 to this; its page is `columns`.
    int lastFirstColumn() const;
    int firstColumn() const { return m_firstColumn; }

    // The item's cell, wherever it is, on screen or not; the index is not checked.
    QRect cellRect(int index) const;
    // The first checkWidth pixels of the item's cell.
    QRect checkZoneRect(int index) const;
    // The item of the cell at pos, -1 for none.
    int indexAt(QPoint pos) const;
    // The items with a cell on screen, the partly shown last column included, as [first, end).
    std::pair<int, int> visibleRange() const;
    // The first column to show so that the item's column is in view: the
    // current one where it already is, else the nearest that shows it.
    int firstColumnShowing(int index) const;
    // The item a navigation key moves the current item to (the arrows, Page
    // Up and Down by a row of columns, Home, End); -1 for an empty list;
    // nothing for a key that does not navigate. From no current item the
    // first move goes to the first item, End to the last.
    std::optional<int> navigationTarget(int current, int key) const;

private:
    Layout m_layout;
    int m_count;
    int m_firstColumn;
    QRect m_client;
    int m_rows = 1;
    int m_cellWidth = 1;
    int m_totalColumns = 0;
    bool m_scrollBarShown = false;
};

} // namespace varn::platform

#endif
