// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "CheckListItemPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace varn::platform {

namespace {

QColor mix(const QColor &tone, const QColor &base, qreal amount)
{
    const auto channel = [amount](int toneValue, int baseValue) {
        return qRound(toneValue * amount + baseValue * (1 - amount));
    };
    return QColor(channel(tone.red(), base.red()), channel(tone.green(), base.green()), channel(tone.blue(), base.blue()));
}

void paintCheckBox(QPainter &painter, const QPalette &palette, const QRectF &box, bool checked)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF outline = box.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(checked ? palette.color(QPalette::Highlight).darker(130) : CheckListItemPainter::checkBoxBorder(palette), 1));
    painter.setBrush(checked ? palette.highlight() : palette.base());
    painter.drawRect(outline);
    if (checked) {
        const qreal side = box.width();
        QPainterPath tick;
        tick.moveTo(box.left() + side * 0.22, box.top() + side * 0.52);
        tick.lineTo(box.left() + side * 0.42, box.top() + side * 0.72);
        tick.lineTo(box.left() + side * 0.78, box.top() + side * 0.28);
        painter.setPen(QPen(palette.color(QPalette::HighlightedText), std::max(1.5, side / 7), Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    }
    painter.restore();
}

} // namespace

QColor CheckListItemPainter::tickedRow(const QPalette &palette)
{
    return mix(palette.color(QPalette::Highlight), palette.color(QPalette::Base), 0.2);
}

QColor CheckListItemPainter::unfocusedCurrent(const QPalette &palette)
{
    return mix(palette.color(QPalette::Highlight), palette.color(QPalette::Base), 0.45);
}

QColor CheckListItemPainter::checkBoxBorder(const QPalette &palette)
{
    // 60 % of the text colour: on a white base a grey of about 5.7:1.
    return mix(palette.color(QPalette::Text), palette.color(QPalette::Base), 0.6);
}

const QPixmap &CheckListItemPainter::CheckBoxPixmaps::box(const QPalette &palette, int side, qreal devicePixelRatio,
                                                          bool checked)
{
    if (palette.cacheKey() != m_paletteKey || side != m_side || devicePixelRatio != m_devicePixelRatio) {
        m_paletteKey = palette.cacheKey();
        m_side = side;
        m_devicePixelRatio = devicePixelRatio;
        for (const bool state : {false, true}) {
            QPixmap &pixmap = m_boxes[state];
            pixmap = QPixmap(QSize(side, side) * devicePixelRatio);
            pixmap.setDevicePixelRatio(devicePixelRatio);
            pixmap.fill(Qt::transparent);
            QPainter boxPainter(&pixmap);
            paintCheckBox(boxPainter, palette, QRectF(0, 0, side, side), state);
        }
    }
    return m_boxes[checked];
}

void CheckListItemPainter::paint(QPainter &painter, const QPalette &palette, const Cell &cell, const State &state,
                                 const QString &text, CheckBoxPixmaps &boxes)
{
    if (state.checked)
        painter.fillRect(cell.rect, tickedRow(palette));

    const QRect &r = cell.rect;
    const QPoint box(r.left() + (cell.zoneWidth - cell.boxSide) / 2, r.top() + (r.height() - cell.boxSide) / 2);
    // A copy lands on whole device pixels as the drawing does only at a
    // whole ratio and without scaling; otherwise the box is drawn in place.
    const qreal ratio = painter.device()->devicePixelRatioF();
    if (ratio == std::floor(ratio) && painter.worldTransform().type() <= QTransform::TxTranslate)
        painter.drawPixmap(box, boxes.box(palette, cell.boxSide, ratio, state.checked));
    else
        paintCheckBox(painter, palette, QRectF(box, QSizeF(cell.boxSide, cell.boxSide)), state.checked);

    const QRect textArea = r.adjusted(cell.zoneWidth, 0, 0, 0);
    const bool highlighted = state.current && state.focused;
    if (highlighted) {
        painter.fillRect(textArea, palette.highlight());
    } else if (state.current) {
        painter.fillRect(textArea, unfocusedCurrent(palette));
        painter.save();
        painter.setPen(palette.color(QPalette::Highlight));
        painter.drawRect(textArea.adjusted(0, 0, -1, -1));
        painter.restore();
    }
    painter.setPen(palette.color(highlighted ? QPalette::HighlightedText : QPalette::Text));
    const QRect textRect = textArea.adjusted(cell.textMargin, 0, -cell.textMargin, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    if (const auto [start, length] = state.matched; length > 0) {
        const QFontMetrics metrics = painter.fontMetrics();
        const int left = textRect.left() + metrics.horizontalAdvance(text.left(start));
        // Just below the baseline, where text centred in the cell has it,
        // and within the cell, which a Song face fills.
        const int thickness = std::max(1, metrics.height() / 8);
        const int y = std::min(textRect.bottom() - thickness / 2,
                               textRect.top() + (textRect.height() - metrics.height()) / 2 + metrics.ascent() + 1);
        painter.save();
        painter.setPen(QPen(painter.pen().color(), thickness, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(left, y, std::min(textRect.right(), left + metrics.horizontalAdvance(text.mid(start, length))), y);
        painter.restore();
    }
}

} // namespace varn::platform
