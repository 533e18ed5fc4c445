#include "forms/FormScaling.h"

#include "forms/Anchors.h"
#include "forms/ScalableControl.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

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

void scaleFont(QWidget *widget, int m, int d)
{
    QFont font = widget->font();
    if (!widget->isWindow() && !(font.resolveMask() & QFont::SizeResolved))
        return; // an inherited size follows its parent's
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, FormScaling::mulDiv(font.pixelSize(), m, d)));
    else
        font.setPointSizeF(font.pointSizeF() * m / d);
    widget->setFont(font);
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
        scaleFont(child, m, d);
        if (auto *scalable = dynamic_cast<ScalableControl *>(child))
            scalable->changeScale(m, d);
        scaleChildren(child, m, d);
        Anchors::rebase(child);
    }
}

} // namespace

void FormScaling::scaleBy(QWidget *form, int m, int d)
{
    if (m == d || d == 0)
        return;
    form->resize(mulDiv(form->width(), m, d), mulDiv(form->height(), m, d));
    scaleFont(form, m, d);
    scaleChildren(form, m, d);
    Anchors::rebase(form);
}
