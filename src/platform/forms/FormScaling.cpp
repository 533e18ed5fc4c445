#include "forms/FormScaling.h"

#include "forms/Anchors.h"
#include "forms/ScalableControl.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <utility>
#include <vector>

int FormScaling::percentForScreenWidth(int screenWidth)
{
    const qint64 scaled = qint64(screenWidth) * 100;
    qint64 quotient = scaled / 1024;
    const qint64 twiceRemainder = (scaled % 1024) * 2;
    if (twiceRemainder > 1024 || (twiceRemainder == 1024 && (quotient % 2) != 0))
        ++quotient;
    return int(quotient);
}

int FormScaling::primaryScreenWidth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 1024;
}

int FormScaling::mulDiv(int value, int m, int d)
{
    return int(std::lround(double(value) * m / d));
}

namespace {

// Fonts are worked out before any is changed: setting a parent's font
// changes what its children report, and would scale them twice.
void collectFonts(QWidget *widget, int m, int d, std::vector<std::pair<QWidget *, QFont>> &fonts)
{
    if (widget->isWindow() || widget->testAttribute(Qt::WA_SetFont))
        fonts.emplace_back(widget, FormScaling::scaledFont(widget->font(), m, d));
    const auto children = widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (!child->isWindow())
            collectFonts(child, m, d, fonts);
    }
}

void scaleChildren(QWidget *parent, int m, int d)
{
    const auto children = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (child->isWindow())
            continue;
        const QRect r = child->geometry();
        child->setGeometry(FormScaling::mulDiv(r.x(), m, d), FormScaling::mulDiv(r.y(), m, d),
                           FormScaling::mulDiv(r.width(), m, d), FormScaling::mulDiv(r.height(), m, d));
        if (auto *scalable = dynamic_cast<ScalableControl *>(child))
            scalable->changeScale(m, d);
        scaleChildren(child, m, d);
        Anchors::rebase(child);
    }
}

} // namespace

QFont FormScaling::scaledFont(QFont font, int m, int d)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, mulDiv(font.pixelSize(), m, d)));
    else
        font.setPointSizeF(font.pointSizeF() * m / d);
    return font;
}

void FormScaling::scaleBy(QWidget *form, int m, int d)
{
    if (m == d || d == 0)
        return;
    std::vector<std::pair<QWidget *, QFont>> fonts;
    collectFonts(form, m, d, fonts);
    form->resize(mulDiv(form->width(), m, d), mulDiv(form->height(), m, d));
    scaleChildren(form, m, d);
    for (const auto &[widget, font] : fonts)
        widget->setFont(font);
    Anchors::rebase(form);
}
