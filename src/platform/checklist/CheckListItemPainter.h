// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_CHECKLISTITEMPAINTER_H
#define VARN_PLATFORM_CHECKLISTITEMPAINTER_H

#include <QColor>
#include <QRect>
#include <QString>

#include <utility>

class QPainter;
class QPalette;

namespace varn::platform {

// How one cell of the check list looks, from the list's palette: a ticked
// item's whole row is tinted with a light tone of the highlight, so that the
// ticks can be scanned at a glance; the check box is drawn with a border
// that stands out from the list's background (at least 3:1), and filled
// with the highlight when ticked; the current item is filled with the
// highlight while the list has the focus and with a lighter tone, framed
// in the highlight, when it has not. Nothing a cell draws leaves it, at any
// device pixel ratio.
namespace CheckListItemPainter {

struct Cell
{
    QRect rect; // the whole cell
    int zoneWidth = 0; // the check-box zone at its left
    int boxSide = 0; // the check box, centred in the zone
    int textMargin = 0; // on both sides of the text
};

struct State
{
    bool checked = false;
    bool current = false;
    bool focused = false; // the list has the focus
    // Characters of the text to underline, as (start, length): what typing matched.
    std::pair<qsizetype, qsizetype> matched{0, 0};
};

// A cell is painted in three steps, in this order: its zone (a ticked
// item's whole row tinted, and the check box), its text area (the current
// item's fill and frame, and the text), and the underline of what typing
// matched.
void paint(QPainter &painter, const QPalette &palette, const Cell &cell, const State &state, const QString &text);

// The colours, for whoever needs to tell them.
QColor tickedRow(const QPalette &palette);
QColor unfocusedCurrent(const QPalette &palette);
QColor checkBoxBorder(const QPalette &palette);

}

} // namespace varn::platform

#endif
