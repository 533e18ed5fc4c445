#include "skin/TsuiButton.h"

#include "skin/SkinPainting.h"
#include "skin/TsuiLook.h"

#include <QPainter>

namespace varn::platform {

class TsuiButton::Private
{
public:
    TsuiUIStyle style = TsuiUIStyle::WinXP;
};

TsuiButton::TsuiButton(QWidget *parent)
    : TsuiButton(QString(), parent)
{
}

TsuiButton::TsuiButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
    , d(std::make_unique<Private>())
{
    setAutoDefault(false);
    setDefault(false);
    setAttribute(Qt::WA_Hover);
}

TsuiButton::~TsuiButton() = default;

TsuiUIStyle TsuiButton::uiStyle() const
{
    return d->style;
}

void TsuiButton::setUIStyle(TsuiUIStyle style)
{
    if (d->style == style)
        return;
    d->style = style;
    update();
}

void TsuiButton::paintEvent(QPaintEvent *)
{
    const TsuiLook look = lookOf(d->style);
    const bool enabled = isEnabled();
    const TsuiFace &face = !enabled    ? look.buttonDisabled
                           : isDown()   ? look.buttonPressed
                           : underMouse() ? look.buttonHover
                                          : look.button;
    QPainter painter(this);
    const QRectF bounds = rect();
    paintFace(painter, bounds, face, 3);

    if (enabled && hasFocus()) {
        // The focus ring sits just inside the border, as on classic skins.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(look.buttonFocus, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bounds.adjusted(2, 2, -2, -2), 2, 2);
    }

    painter.setFont(font());
    painter.setPen(enabled ? look.buttonText : look.buttonDisabledText);
    // A pressed caption moves with the face.
    const QRect captionBox = isDown() ? rect().translated(1, 1) : rect();
    painter.drawText(captionBox, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

} // namespace varn::platform
