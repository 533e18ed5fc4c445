// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_SEARCHINDICATOR_H
#define VARN_PLATFORM_SEARCHINDICATOR_H

#include <QRect>
#include <QString>

class QFontMetrics;
class QPainter;
class QPalette;

namespace varn::platform {

// What is being typed to find an item, shown in a corner of the list as a
// tooltip-coloured box: the search text, and after it what an input method
// is still composing, underlined as input fields show it. The box never
// covers the current item: it goes bottom right, else top right, else
// bottom left.
class SearchIndicator
{
public:
    SearchIndicator(const QString &typed, const QString &composing);

    // Whether there is anything to show.
    bool isShown() const;
    // Where the box goes inside client (the list's items area), one item
    // high, its text in the metrics' font; current is the current item's
    // cell, or an empty rectangle. Input methods put their candidates beside it.
    QRect rect(const QFontMetrics &metrics, int itemHeight, const QRect &client, const QRect &current) const;
    // Paints the box at rect in the painter's font.
    void paint(QPainter &painter, const QPalette &palette, const QRect &rect) const;

private:
    QString m_typed;
    QString m_composing;
};

} // namespace varn::platform

#endif
