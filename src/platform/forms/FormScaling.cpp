// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "FormScaling.h"

#include "Anchors.h"
#include "ScalableControl.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <utility>
#include <vector>

namespace varn::platform {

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

// Places are read before any is changed too: resizing a visible parent moves
// its anchored children at once, and they would be scaled from there.
void collectGeometries(QWidget *parent, std::vector<std::pair<QWidget *, QRect>> &geometries)
{
    const auto children = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (child->isWindow())
            continue;
        geometries.emplace_back(child, child->geometry());
        collectGeometries(child, geometries);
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
    std::vector<std::pair<QWidget *, QRect>> geometries;
    collectGeometries(form, geometries);
    form->resize(mulDiv(form->width(), m, d), mulDiv(form->height(), m, d));
    // Parents come before their children, so whatever a parent's anchors
    // did to a child is overwritten with the child's scaled place.
    for (const auto &[child, r] : geometries) {
        child->setGeometry(mulDiv(r.x(), m, d), mulDiv(r.y(), m, d), mulDiv(r.width(), m, d), mulDiv(r.height(), m, d));
        if (auto *scalable = dynamic_cast<ScalableControl *>(child))
            scalable->changeScale(m, d);
    }
    for (const auto &[widget, font] : fonts)
        widget->setFont(font);
    for (const auto &[child, r] : geometries)
        Anchors::rebase(child);
    Anchors::rebase(form);
}

} // namespace varn::platform
