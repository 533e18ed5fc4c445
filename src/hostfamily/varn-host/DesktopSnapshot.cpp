// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "DesktopSnapshot.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace varn::hostfamily {

// Collects the visible top-level windows, orders them from back to front and paints a grab of each
// onto one image, so that later windows cover earlier ones.
QImage DesktopSnapshot::compose(QWidget *bottom)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QImage canvas(screen.size(), QImage::Format_RGB32);
    canvas.fill(QColor(58, 110, 165));

    QList<QWidget *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget != bottom && widget->isVisible())
            windows.append(widget);
    }
    std::stable_partition(windows.begin(), windows.end(),
                          [](QWidget *w) { return !w->windowFlags().testFlag(Qt::WindowStaysOnTopHint); });
    if (bottom->isVisible())
        windows.prepend(bottom);

    QPainter painter(&canvas);
    // Window positions are global, so the screen's origin is subtracted: with the screen at (1920,
    // 0), a window at (2000, 50) is painted at (80, 50).
    for (QWidget *window : std::as_const(windows))
        painter.drawPixmap(window->geometry().topLeft() - screen.topLeft(), window->grab());
    return canvas;
}

} // namespace varn::hostfamily
