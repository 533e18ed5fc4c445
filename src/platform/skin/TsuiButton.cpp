// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "TsuiButton.h"

#include "SkinPainting.h"
#include "TsuiLook.h"

#include <QKeyEvent>
#include <QPainter>
#include <QShortcutEvent>

namespace varn::platform {

namespace {

// The caption as words: "确定(&O)" is 确定, "&Open" is Open, "A && B" is
// "A & B". The accelerator itself reaches assistive technology as the
// button's shortcut. Plain string work: a regular expression here would
// compile and map its engine at the first show of every host.
QString withoutAccelerator(const QString &caption)
{
    // First every bracketed accelerator, "(&O)", then the marks of the rest.
    QString words;
    words.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'(' && i + 3 < caption.size() && caption.at(i + 1) == u'&' && caption.at(i + 2) != u'&'
            && caption.at(i + 3) == u')') {
            i += 3;
            continue;
        }
        words.append(caption.at(i));
    }
    QString plain;
    plain.reserve(words.size());
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words.at(i) == u'&' && i + 1 < words.size())
            ++i;
        plain.append(words.at(i));
    }
    return plain.trimmed();
}

} // namespace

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
    setAccessibleName(withoutAccelerator(caption));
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

bool TsuiButton::event(QEvent *event)
{
    // QAbstractButton animates an accelerator's click and clicks 100 ms
    // later: a window closed meanwhile by another key, and shown again for
    // the next pick, would then take that click. An ambiguous accelerator
    // only moves the focus, as Qt does.
    if (event->type() == QEvent::Shortcut) {
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        if (!shortcut->isAmbiguous() && shortcut->key() == this->shortcut()) {
            click();
            return true;
        }
    }
    return QPushButton::event(event);
}

void TsuiButton::keyPressEvent(QKeyEvent *event)
{
    // QPushButton clicks on Enter only as a dialog's (auto-)default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TsuiButton::paintEvent(QPaintEvent *)
{
    const TsuiLook look = lookOf(d->style);
    const bool enabled = isEnabled();
    const TsuiFace &face = !enabled       ? look.buttonDisabled
                           : isDown()     ? look.buttonPressed
                           : underMouse() ? look.buttonHover
                                          : look.button;
    QPainter painter(this);
    const QRectF bounds = rect();
    paintFace(painter, bounds, face, 3);

    if (enabled && hasFocus()) {
        // The focus ring sits just inside the border, as on classic skins:
        // two whole pixels wide, so that its colour is its own at every
        // scale and not blended into the face.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(look.buttonFocus, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bounds.adjusted(3, 3, -3, -3), 2, 2);
    }

    painter.setFont(font());
    painter.setPen(enabled ? look.buttonText : look.buttonDisabledText);
    // A pressed caption moves with the face.
    const QRect captionBox = isDown() ? rect().translated(1, 1) : rect();
    painter.drawText(captionBox, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

void TsuiButton::changeEvent(QEvent *event)
{
    // The old style's unpolish may have turned hover events off, and the new
    // style's polish need not turn them on again: the hover face needs them.
    if (event->type() == QEvent::StyleChange)
        setAttribute(Qt::WA_Hover);
    QPushButton::changeEvent(event);
}

} // namespace varn::platform
