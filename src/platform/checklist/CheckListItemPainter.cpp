// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "CheckListItemPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>

namespace varn::platform {

namespace {

QColor mix(const QColor &tone, const QColor &base, qreal amount)
{
    const auto channel = [amount](int toneValue, int baseValue) { return qRound(toneValue * amount + baseValue * (1 - amount)); };
    return QColor(channel(tone.red(), base.red()), channel(tone.green(), base.green()), channel(tone.blue(), base.blue()));
}

void paintCheckBox(QPainter &painter, const QPalette &palette, const QRectF &box, bool checked)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outline = box.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(
        QPen(checked ? palette.color(QPalette::Highlight).darker(130) : CheckListItemPainter::checkBoxBorder(palette), 1));
    painter.setBrush(checked ? palette.highlight() : palette.base());
    painter.drawRect(outline);
    if (checked) {
        const qreal side = box.width();
        QPainterPath tick;
        tick.moveTo(box.left() + side * 0.22, box.top() + side * 0.52);
        tick.lineTo(box.left() + side * 0.42, box.top() + side * 0.72);
        tick.lineTo(box.left() + side * 0.78, box.top() + side * 0.28);
        painter.setPen(
            QPen(palette.color(QPalette::HighlightedText), std::max(1.5, side / 7), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    }
    painter.restore();
}

QColor textColor(const QPalette &palette, const CheckListItemPainter::State &state)
{
    return palette.color(state.current && state.focused ? QPalette::HighlightedText : QPalette::Text);
}

// The cell right of its check-box zone.
QRect textArea(const CheckListItemPainter::Cell &cell)
{
    return cell.rect.adjusted(cell.zoneWidth, 0, 0, 0);
}

QRect textRect(const CheckListItemPainter::Cell &cell)
{
    return textArea(cell).adjusted(cell.textMargin, 0, -cell.textMargin, 0);
}

void paintZone(QPainter &painter, const QPalette &palette, const CheckListItemPainter::Cell &cell,
               const CheckListItemPainter::State &state)
{
    if (state.checked)
        painter.fillRect(cell.rect, CheckListItemPainter::tickedRow(palette));
    const QRect &r = cell.rect;
    const QPointF box(r.left() + (cell.zoneWidth - cell.boxSide) / 2, r.top() + (r.height() - cell.boxSide) / 2);
    paintCheckBox(painter, palette, QRectF(box, QSizeF(cell.boxSide, cell.boxSide)), state.checked);
}

// A frame one pixel wide inside rect, as filled bands: a pen's line would
// straddle the rect's edge, and at a device pixel ratio of 2 or more reach
// a row of device pixels into the cell next to it.
void paintFrame(QPainter &painter, const QRect &rect, const QColor &colour)
{
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.top() + 1, 1, rect.height() - 2), colour);
    painter.fillRect(QRect(rect.right(), rect.top() + 1, 1, rect.height() - 2), colour);
}

void paintTextArea(QPainter &painter, const QPalette &palette, const CheckListItemPainter::Cell &cell,
                   const CheckListItemPainter::State &state, const QString &text)
{
    const QRect area = textArea(cell);
    const bool highlighted = state.current && state.focused;
    if (highlighted) {
        painter.fillRect(area, palette.highlight());
    } else if (state.current) {
        painter.fillRect(area, CheckListItemPainter::unfocusedCurrent(palette));
        paintFrame(painter, area, palette.color(QPalette::Highlight));
    }
    painter.setPen(textColor(palette, state));
    painter.drawText(textRect(cell), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void paintMatch(QPainter &painter, const QPalette &palette, const CheckListItemPainter::Cell &cell,
                const CheckListItemPainter::State &state, const QString &text)
{
    const auto [start, length] = state.matched;
    if (length <= 0)
        return;
    const QRect textRect = varn::platform::textRect(cell);
    const QFontMetrics metrics = painter.fontMetrics();
    const int left = textRect.left() + metrics.horizontalAdvance(text.left(start));
    // Just below the baseline, where text centred in the cell has it,
    // and within the cell, which a Song face fills.
    const int thickness = std::max(1, metrics.height() / 8);
    const int y = std::min(textRect.bottom() - thickness / 2,
                           textRect.top() + (textRect.height() - metrics.height()) / 2 + metrics.ascent() + 1);
    painter.save();
    painter.setPen(QPen(textColor(palette, state), thickness, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(left, y, std::min(textRect.right(), left + metrics.horizontalAdvance(text.mid(start, length))), y);
    painter.restore();
}

} // namespace

QColor CheckListItemPainter::tickedRow(const QPalette &palette)
{
    // The mix is taken per channel: a highlight channel of 0 over a base of 255 gives 0 * 0.2 +
    // 255 * 0.8 = 204. The result is opaque, since mix leaves out the alpha of both colours.
    return mix(palette.color(QPalette::Highlight), palette.color(QPalette::Base), 0.2);
}

QColor CheckListItemPainter::unfocusedCurrent(const QPalette &palette)
{
    // Light enough that its frame, in the highlight, stands out from it as
    // from the base and the ticked rows around (3:1 for a highlight that
    // white text reads on).
    return mix(palette.color(QPalette::Highlight), palette.color(QPalette::Base), 0.3);
}

QColor CheckListItemPainter::checkBoxBorder(const QPalette &palette)
{
    // 60 % of the text colour: on a white base a grey of about 5.7:1.
    return mix(palette.color(QPalette::Text), palette.color(QPalette::Base), 0.6);
}

void CheckListItemPainter::paint(QPainter &painter, const QPalette &palette, const Cell &cell, const State &state,
                                 const QString &text)
{
    // Nothing leaves the cell, not a glyph that rounds up a device row at a
    // whole scale: a repaint of the cell alone covers all it drew.
    painter.save();
    painter.setClipRect(cell.rect, Qt::IntersectClip);
    paintZone(painter, palette, cell, state);
    paintTextArea(painter, palette, cell, state, text);
    paintMatch(painter, palette, cell, state, text);
    painter.restore();
}

} // namespace varn::platform
