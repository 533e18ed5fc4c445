// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT
#ifndef VARN_TESTS_CONTRACTRULES_H
#define VARN_TESTS_CONTRACTRULES_H

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

// The contract's rules that need no state, as it words them, for the
// walk's model: read apart from the plug-in's own code, so that the model
// does not take over the plug-in's mistakes.
namespace walk {

// InstIdText as the picker reads it: a decimal integer of 32 bits, else 0.
qint32 instIdOf(const QString &text);
// The selection text: the ticked names in list order, each followed by
// ";", less one final ";"; and its tokens, split at every ";", none after
// a final one.
QString composeSelection(const QStringList &items, const QList<bool> &ticks);
QStringList splitSelection(const QString &text);
// What the user is shown for a failure.
QString failureText(const QString &message);
// The query for the items of an instrument.
QString itemsQuery(qint32 instId);
// Where the placement is stored: the section and the four keys' names.
QString placementSection();
QString placementKey(int key);
// The window's place for the stored values (FormLeft, FormTop, FormWidth,
// FormHeight; invalid where not stored), on one screen whose work area is
// all of it.
QRect placementFor(const std::array<QVariant, 4> &stored, QSize minimumSize, QRect workArea);
// Whether two lists of ticks are the same (QList's own comparison hands an
// empty list's null data to memcmp).
bool sameTicks(const QList<bool> &a, const QList<bool> &b);

} // namespace walk

#endif
