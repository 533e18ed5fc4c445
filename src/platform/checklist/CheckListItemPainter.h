// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_CHECKLISTITEMPAINTER_H
#define VARN_PLATFORM_CHECKLISTITEMPAINTER_H

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPixmap>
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
// highlight while the list has the focus and with a lighter tone, framed,
// when it has not.
namespace CheckListItemPainter {

struct Cell
{
    QRect rect;         // the whole cell
    int zoneWidth = 0;  // the check-box zone at its left
    int boxSide = 0;    // the check box, centred in the zone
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

// The two check boxes, drawn once for a palette, a side and a whole device
// pixel ratio and copied into every cell after that: drawing one is
// antialiased path work, copying it a blit.
class CheckBoxPixmaps
{
public:
    const QPixmap &box(const QPalette &palette, int side, qreal devicePixelRatio, bool checked);

private:
    QPixmap m_boxes[2];
    qint64 m_paletteKey = 0;
    int m_side = 0;
    qreal m_devicePixelRatio = 0;
};

// A cell is painted in three steps, in this order: its zone (a ticked
// item's whole row tinted, and the check box), its text area (the current
// item's fill and frame, and the text), and the underline of what typing
// matched. The list copies the text area from an image where it has one
// (CellTextImages); paintTextArea draws it.
void paintZone(QPainter &painter, const QPalette &palette, const Cell &cell, const State &state, CheckBoxPixmaps &boxes);
void paintTextArea(QPainter &painter, const QPalette &palette, const Cell &cell, const State &state, const QString &text);
void paintMatch(QPainter &painter, const QPalette &palette, const Cell &cell, const State &state, const QString &text);

// The cell right of its check-box zone.
QRect textArea(const Cell &cell);
// What the text area lies on before it is painted: a ticked row's tint, else the list's base.
QColor underlay(const QPalette &palette, const State &state);

// The text areas of the cells on screen, each drawn once by paintTextArea
// into an opaque image on its underlay and copied after that, as long as
// its text, state and size and the list's font, palette and target stay
// the same: a copy is a blit where drawing the text is shaping and glyph
// work. An image is only made, and only copied, where the copy has the
// very pixels drawing would give:
// - the painter maps the list onto whole device pixels of a raster image
//   (a whole scale, no rotation), and the image has that image's format;
// - the underlay is an opaque plain colour and nothing else lies on the
//   text area when it is painted: the cells painted before this one in the
//   same paint left nothing in it (see beginPaint);
// - the text leaves no ink outside the area: it has no combining mark or
//   control character, and drawn with a margin of a cell's height around
//   the area, it leaves that margin untouched.
// Otherwise paint draws the text area as paintTextArea does. Only the cells
// on screen keep an image (endPaint lets go of the others), so that the
// memory stays that of a few screens of cells.
class TextAreaImages
{
public:
    // Before the cells of one paint, in the order they are painted.
    void beginPaint(QPainter &painter, const QPalette &palette);
    // key: the item, for which one image is kept.
    void paint(QPainter &painter, const QPalette &palette, const Cell &cell, const State &state, const QString &text,
               int key);
    // After the cells of one paint: the images of items outside [first, end) go.
    void endPaint(int first, int end);
    void clear() { m_images.clear(); }
    qsizetype size() const { return m_images.size(); }

    // For the tests that compare the two: false draws every text area.
    static void setEnabled(bool enabled);

private:
    struct Image
    {
        QString text;
        bool checked = false;
        bool current = false;
        bool focused = false;
        QSize size;
        QImage pixels; // null: the text leaves ink outside the area, drawn each time
    };
    QImage render(QPainter &painter, const QPalette &palette, const Cell &cell, const State &state,
                  const QString &text) const;

    QHash<int, Image> m_images;
    // What every image was made for.
    QFont m_font;
    qint64 m_paletteKey = 0;
    QImage::Format m_format = QImage::Format_Invalid;
    int m_ratio = 0;
    int m_dpiX = 0;
    int m_dpiY = 0;
    int m_renderHints = 0;
    Qt::LayoutDirection m_direction = Qt::LeftToRight;
    // For the paint under way: whether images may be copied, and where the
    // painter puts a logical point in the device (scale m_ratio, then this).
    bool m_usable = false;
    QPoint m_deviceOffset;
};

// The colours, for whoever needs to tell them.
QColor tickedRow(const QPalette &palette);
QColor unfocusedCurrent(const QPalette &palette);
QColor checkBoxBorder(const QPalette &palette);

}

} // namespace varn::platform

#endif
