// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT
#ifndef VARN_TESTS_WALKDRAWS_H
#define VARN_TESTS_WALKDRAWS_H

#include "WalkInput.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QVariant>

namespace walk {

// What the walk draws from its seed, and how often: the same seed, the same
// draws. What a draw may depend on is passed in, never read from the picker,
// so that a replay draws the same.
class WalkDraws
{
public:
    explicit WalkDraws(quint64 seed);

    int below(int bound) { return int(m_random.bounded(quint32(bound))); }
    bool chance(int percent) { return below(100) < percent; }
    template<typename T>
    const T &pickFrom(const QList<T> &list)
    {
        return list.at(below(int(list.size())));
    }

    // An input that does not end a modal run by itself, on a list of count
    // items: the mouse on an item (or past the last one), the keyboard,
    // typing and an input method, the wheel, a tooltip, a paint; in a modal
    // run also a host timer's call, on a picker on screen also its buttons
    // and title bar.
    Input input(int count, bool inModalRun, bool hostLoaded, const QString &fieldText, const QStringList &database);
    // An input that ends a modal run: the buttons, their keys, Enter,
    // Escape, the title bar, or the host freeing the picker or asking for
    // another pick.
    Input ending(bool hostLoaded, const QString &fieldText, const QStringList &database);
    NestedCall nestedCall(const QString &fieldText, const QStringList &database);
    // A database's answer: empty, a few names, or up to 120 rows.
    QStringList names();
    // The host's field: as it is, empty, or names of the database and others.
    QString fieldText(const QString &current, const QStringList &database);
    QString instIdText();
    // A stored value of the placement key: not stored, odd text, the ends
    // of the int range, or a number (widths where cut names are narrowest
    // often).
    QVariant placementValue(int key);

private:
    QString name();

    QRandomGenerator m_random;
};

} // namespace walk

#endif
