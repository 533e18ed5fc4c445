// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "CheckListItemPainter.h"

#include "PixelTarget.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace varn::platform {

namespace {

// Draws one cell of the check list in separate passes: the check-box zone with the row tint, the
// text area, then the underline of matched characters. Check boxes and text areas are kept as
// pictures, and each use compares what a picture was made for with what is wanted now before
// copying it. For text areas, beginPaint decides whether copies may be used at all, paint copies
// or draws cell by cell, and endPaint closes the round. Whatever cannot be copied goes through the
// same drawing functions that fill the pictures.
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
    // A pen one unit wide straddles its path, so the half-unit inset puts the border on whole
    // pixels: a box from 0 to 13 gets a path from 0.5 to 12.5 and a border covering 0 to 1 and 12
    // to 13.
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
        // A side of 14 gives a stroke of 2; at 10 a seventh would be 1.43, so the minimum of 1.5
        // applies.
        painter.setPen(QPen(palette.color(QPalette::HighlightedText), std::max(1.5, side / 7), Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    }
    painter.restore();
}

QColor textColor(const QPalette &palette, const CheckListItemPainter::State &state)
{
    return palette.color(state.current && state.focused ? QPalette::HighlightedText : QPalette::Text);
}

// Shared by paintTextArea and paintMatch, so that the underline starts from the same left edge as
// the text it belongs to.
QRect textRect(const CheckListItemPainter::Cell &cell)
{
    return CheckListItemPainter::textArea(cell).adjusted(cell.textMargin, 0, -cell.textMargin, 0);
}

bool textImagesEnabled = true;

// Characters whose ink may lie far from where the text is laid out, or
// whose layout is not that of the characters one after another.
bool mayInkElsewhere(const QString &text)
{
    for (const QChar c : text) {
        // Half of a surrogate pair has no useful category of its own, so its presence alone
        // decides. Answering true costs only speed: the text is then drawn at each paint instead
        // of copied.
        if (c.isSurrogate() || c.unicode() < 0x20)
            return true;
        switch (c.category()) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Other_Control:
        case QChar::Other_Format:
            return true;
        default:
            break;
        }
    }
    return false;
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
    // Both boxes are redrawn together when one of the three values differs, so the one not asked
    // for is never left over from an older palette or size. The ratio starts at 0, which no real
    // device has, so the first call draws.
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

QRect CheckListItemPainter::textArea(const Cell &cell)
{
    return cell.rect.adjusted(cell.zoneWidth, 0, 0, 0);
}

QColor CheckListItemPainter::underlay(const QPalette &palette, const State &state)
{
    return state.checked ? tickedRow(palette) : palette.color(QPalette::Base);
}

void CheckListItemPainter::paintZone(QPainter &painter, const QPalette &palette, const Cell &cell, const State &state,
                                     CheckBoxPixmaps &boxes)
{
    // This fill covers the text area too, so the zone has to be painted before the text or it
    // would wipe the text out.
    if (state.checked)
        painter.fillRect(cell.rect, tickedRow(palette));

    const QRect &r = cell.rect;
    // Integer division leaves an odd pixel on the right or below: a box of 13 in a zone of 20
    // starts 3 in and leaves 4.
    const QPoint box(r.left() + (cell.zoneWidth - cell.boxSide) / 2, r.top() + (r.height() - cell.boxSide) / 2);
    // A copy lands on whole device pixels as the drawing does only at a
    // whole ratio and without scaling; otherwise the box is drawn in place.
    const qreal ratio = painter.device()->devicePixelRatioF();
    // The transform types are ordered by complexity, so this admits the identity and plain
    // translation and turns away scaling, rotation and shear.
    if (ratio == std::floor(ratio) && painter.worldTransform().type() <= QTransform::TxTranslate)
        painter.drawPixmap(box, boxes.box(palette, cell.boxSide, ratio, state.checked));
    else
        paintCheckBox(painter, palette, QRectF(box, QSizeF(cell.boxSide, cell.boxSide)), state.checked);
}

void CheckListItemPainter::paintTextArea(QPainter &painter, const QPalette &palette, const Cell &cell,
                                         const State &state, const QString &text)
{
    const QRect area = textArea(cell);
    const bool highlighted = state.current && state.focused;
    if (highlighted) {
        painter.fillRect(area, palette.highlight());
    } else if (state.current) {
        painter.fillRect(area, unfocusedCurrent(palette));
        painter.save();
        painter.setPen(palette.color(QPalette::Highlight));
        // With a pen one pixel wide drawRect reaches one pixel past the width and height it is
        // given; without the reduction the frame's right and bottom edges would fall outside the
        // area.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        painter.restore();
    }
    painter.setPen(textColor(palette, state));
    painter.drawText(textRect(cell), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void CheckListItemPainter::paintMatch(QPainter &painter, const QPalette &palette, const Cell &cell, const State &state,
                                      const QString &text)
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
    // For a cell 20 high at top 0, with a font height of 16 and an ascent of 13, the thickness is
    // 2 and the line lies at min(19 - 1, 2 + 13 + 1) = 16.
    const int y = std::min(textRect.bottom() - thickness / 2,
                           textRect.top() + (textRect.height() - metrics.height()) / 2 + metrics.ascent() + 1);
    painter.save();
    // The flat cap ends the line exactly at the matched characters; a square one would add half
    // the thickness at both ends.
    painter.setPen(QPen(textColor(palette, state), thickness, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(left, y, std::min(textRect.right(), left + metrics.horizontalAdvance(text.mid(start, length))), y);
    painter.restore();
}

void CheckListItemPainter::TextAreaImages::setEnabled(bool enabled)
{
    // Shared by all instances and read in beginPaint, so a change takes effect from the next
    // paint, not within one under way.
    textImagesEnabled = enabled;
}

void CheckListItemPainter::TextAreaImages::beginPaint(QPainter &painter, const QPalette &palette)
{
    // Cleared first, so that each early return below leaves this paint drawing its text areas
    // directly.
    m_usable = false;
    int ratio = 1;
    const QImage *target = textImagesEnabled ? wholePixelTarget(painter, ratio) : nullptr;
    if (!target)
        return;
    const QImage::Format format = target->format();
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // render compares and measures margins in whole bytes, which needs pixels that fill whole
    // bytes.
    if (depth < 8 || depth % 8 != 0)
        return;
    const QPaintDevice *device = painter.device();
    // These values hold for all images alike and are not recorded in each one, so a single
    // difference drops the whole set.
    if (painter.font() != m_font || palette.cacheKey() != m_paletteKey || format != m_format || ratio != m_ratio
        || device->logicalDpiX() != m_dpiX || device->logicalDpiY() != m_dpiY
        || int(painter.renderHints()) != m_renderHints || painter.layoutDirection() != m_direction) {
        m_images.clear();
        m_font = painter.font();
        m_paletteKey = palette.cacheKey();
        m_format = format;
        m_ratio = ratio;
        m_dpiX = device->logicalDpiX();
        m_dpiY = device->logicalDpiY();
        m_renderHints = int(painter.renderHints());
        m_direction = painter.layoutDirection();
    }
    m_usable = true;
}

// Draws the text area into a larger image filled with the underlay, checks that the border around
// it is still plain underlay, and returns the middle. A null image means that something was
// painted outside the area.
QImage CheckListItemPainter::TextAreaImages::render(QPainter &painter, const QPalette &palette, const Cell &cell,
                                                    const State &state, const QString &text) const
{
    const QRect area = textArea(cell);
    const QColor ground = underlay(palette, state);
    // A margin of a cell's height on every side, which the text must leave untouched.
    const int margin = std::max(8, cell.rect.height());
    // An area of 100 by 20 in a cell 20 high at ratio 2 has a margin of 20 and an image of 280 by
    // 120 device pixels.
    QImage padded(QSize(area.width() + 2 * margin, area.height() + 2 * margin) * m_ratio, m_format);
    padded.setDevicePixelRatio(m_ratio);
    // A font sized in points follows the resolution of its device, so the image takes over the
    // target's: 96 dots per inch become 3780 per metre.
    padded.setDotsPerMeterX(qRound(m_dpiX / 0.0254));
    padded.setDotsPerMeterY(qRound(m_dpiY / 0.0254));
    padded.fill(ground);
    // One row of the ground, as the image holds it, to compare the margin with.
    const QByteArray groundRow(reinterpret_cast<const char *>(padded.constScanLine(0)), padded.bytesPerLine());
    {
        QPainter areaPainter(&padded);
        areaPainter.setFont(painter.font());
        areaPainter.setRenderHints(painter.renderHints());
        areaPainter.setLayoutDirection(painter.layoutDirection());
        // Moves the area's corner to (margin, margin), so paintTextArea can work with the cell's
        // own coordinates.
        areaPainter.translate(margin - area.left(), margin - area.top());
        paintTextArea(areaPainter, palette, cell, state, text);
    }
    const int bytesPerPixel = padded.depth() / 8;
    const qsizetype marginBytes = qsizetype(margin) * m_ratio * bytesPerPixel;
    // Counts only the pixels of a row, not the alignment bytes that may follow them in a scan
    // line.
    const qsizetype rowBytes = qsizetype(padded.width()) * bytesPerPixel;
    for (int y = 0; y < padded.height(); ++y) {
        const char *row = reinterpret_cast<const char *>(padded.constScanLine(y));
        const bool inMargin = y < margin * m_ratio || y >= padded.height() - margin * m_ratio;
        // Rows above and below the area are compared in full, the others only at their two ends.
        // With the sizes above these are rows 0 to 39 and 80 to 119, and 160 bytes at either end
        // of the rest if a pixel has 4 bytes.
        if (inMargin ? std::memcmp(row, groundRow.constData(), size_t(rowBytes)) != 0
                     : std::memcmp(row, groundRow.constData(), size_t(marginBytes)) != 0
                           || std::memcmp(row + rowBytes - marginBytes, groundRow.constData(), size_t(marginBytes)) != 0)
            return QImage();
    }
    QImage pixels = padded.copy(QRect(QPoint(margin, margin) * m_ratio, area.size() * m_ratio));
    pixels.setDevicePixelRatio(m_ratio);
    // Opaque premultiplied pixels are those of RGB32, which is copied
    // where the other is blended.
    if (pixels.format() == QImage::Format_ARGB32_Premultiplied) {
        bool opaque = true;
        for (int y = 0; y < pixels.height() && opaque; ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
            opaque = std::all_of(row, row + pixels.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; });
        }
        // Both formats hold 32 bits per pixel, so the data stays as it is and only its format
        // label changes.
        if (opaque)
            pixels.reinterpretAsFormat(QImage::Format_RGB32);
    }
    return pixels;
}

void CheckListItemPainter::TextAreaImages::paint(QPainter &painter, const QPalette &palette, const Cell &cell,
                                                 const State &state, const QString &text, int key)
{
    // A ticked row's underlay comes out of mix opaque even over a translucent base, which is why
    // the base brush is checked separately below.
    const QColor ground = underlay(palette, state);
    const QBrush &base = palette.base();
    // The copy covers the area as drawing would not: only where the area
    // holds nothing but its ground, the check box within its zone.
    if (!m_usable || ground.alpha() != 255 || base.style() != Qt::SolidPattern || base.color().alpha() != 255
        || cell.boxSide > cell.zoneWidth) {
        paintTextArea(painter, palette, cell, state, text);
        return;
    }
    const QRect area = textArea(cell);
    const bool highlighted = state.current && state.focused;
    auto found = m_images.find(key);
    // The focus counts only for the current item, so a focus change leaves the other images valid.
    // What typing matched is not compared, because paintMatch draws it afterwards on top.
    if (found == m_images.end() || found->text != text || found->checked != state.checked
        || found->current != state.current || (found->current && found->focused != highlighted)
        || found->size != area.size()) {
        Image image{text, state.checked, state.current, highlighted, area.size(), {}};
        if (!mayInkElsewhere(text) && !area.isEmpty())
            image.pixels = render(painter, palette, cell, state, text);
        // Stored even when its pixels are null, so that the outcome is remembered and render is
        // not repeated at the next paint. Inserting under the same key replaces the outdated
        // image.
        found = m_images.insert(key, std::move(image));
    }
    if (found->pixels.isNull()) {
        // Its ink may lie beyond the area, where the copies of the cells
        // after it would cover it: they are drawn as well.
        paintTextArea(painter, palette, cell, state, text);
        // Stays off until the next beginPaint, so all cells painted later in this round are drawn.
        m_usable = false;
        return;
    }
    painter.drawImage(area.topLeft(), found->pixels);
}

void CheckListItemPainter::TextAreaImages::endPaint(int first, int end)
{
    // A paint call outside beginPaint and endPaint therefore draws directly, without looking at
    // the images.
    m_usable = false;
    m_images.removeIf([first, end](const QHash<int, Image>::iterator &it) { return it.key() < first || it.key() >= end; });
}

} // namespace varn::platform
