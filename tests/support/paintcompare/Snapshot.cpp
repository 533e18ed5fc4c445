// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "Snapshot.h"

#include <QWidget>

// Draws a widget into an image; at scale 2 a 100 by 40 widget gives 200 by 80 pixels.
QImage snapshot(QWidget *widget, int scale)
{
    if (scale == 1)
        return widget->grab().toImage();
    QImage image(widget->size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // A new QImage has uninitialised pixels, which would remain wherever the widget paints
    // nothing.
    image.fill(Qt::transparent);
    widget->render(&image);
    return image;
}
