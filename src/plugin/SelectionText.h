// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef COM_TOLVANE_EXAM_SELECTIONTEXT_H
#define COM_TOLVANE_EXAM_SELECTIONTEXT_H

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace varn::picker {

// The selection text: examination names separated by ";", nothing trimmed,
// quoted or escaped. Compose and split are not mirror images: composing
// drops the one final separator, and splitting yields no token after a
// final ";" but an empty one for a leading ";" or two adjacent ones.
namespace SelectionText {

inline constexpr QChar separator = QLatin1Char(';');

// The ticked names, in list order, joined by the separator.
QString compose(const QList<QStringView> &tickedNames);

// The tokens of a selection text, each to be compared exactly with a name.
QStringList split(const QString &text);

// The distinct tokens, for asking of each name whether the text names it:
// one pass over the text for a whole list instead of a split per item. The
// tokens are views into the text, which must outlive the set.
class NameSet
{
public:
    explicit NameSet(QStringView text);

    bool isEmpty() const { return m_tokens.isEmpty(); }
    bool contains(QStringView name) const { return m_tokens.contains(name); }

private:
    QSet<QStringView> m_tokens;
};

NameSet names(QStringView text);

}

} // namespace varn::picker

#endif
