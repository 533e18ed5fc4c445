// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "TsuiTitleButton.h"

#include "SkinPainting.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace varn::platform {

class TsuiTitleButton::Private
{
public:
    explicit Private(Glyph shape)
        : glyph(shape)
    {
    }

    Glyph glyph;
    TsuiLook look = lookOf(TsuiUIStyle::WinXP);
};

TsuiTitleButton::TsuiTitleButton(Glyph glyph, QWidget *parent)
    : QAbstractButton(parent)
    , d(std::make_unique<Private>(glyph))
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::ArrowCursor);
}

TsuiTitleButton::~TsuiTitleButton() = default;

void TsuiTitleButton::setLook(const TsuiLook &look)
{
    d->look = look;
    update();
}

void TsuiTitleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF face = rect();
    const TsuiFace &colours = isDown()       ? d->look.titleButtonPressed
                              : underMouse() ? d->look.titleButtonHover
                                             : d->look.titleButton;
    paintFace(painter, face, colours, face.width() / 6);

    // The glyph fills the middle of the face and grows with it.
    const qreal inset = face.width() * 0.3;
    const QRectF glyphBox = face.adjusted(inset, inset, -inset, -inset);
    painter.setRenderHint(QPainter::Antialiasing);
    if (d->glyph == Glyph::Close) {
        painter.setPen(QPen(d->look.titleGlyph, qMax(1.5, face.width() / 9), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(glyphBox.topLeft(), glyphBox.bottomRight());
        painter.drawLine(glyphBox.topRight(), glyphBox.bottomLeft());
    } else {
        // A downward triangle: this button opens a menu.
        QPainterPath triangle;
        const qreal middle = glyphBox.center().y();
        triangle.moveTo(glyphBox.left(), middle - glyphBox.height() / 4);
        triangle.lineTo(glyphBox.right(), middle - glyphBox.height() / 4);
        triangle.lineTo(glyphBox.center().x(), middle + glyphBox.height() / 4);
        triangle.closeSubpath();
        painter.fillPath(triangle, d->look.titleGlyph);
    }
}

void TsuiTitleButton::changeEvent(QEvent *event)
{
    // The old style's unpolish may have turned hover events off, and the new
    // style's polish need not turn them on again: the hover face needs them.
    if (event->type() == QEvent::StyleChange)
        setAttribute(Qt::WA_Hover);
    QAbstractButton::changeEvent(event);
}

} // namespace varn::platform
