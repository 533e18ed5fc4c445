// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef COM_TOLVANE_EXAM_SELECTIONTEXT_H
#define COM_TOLVANE_EXAM_SELECTIONTEXT_H

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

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
// one pass over the text for a whole list instead of a split per item, and
// a lookup that compares a name with a token only when their hashes agree.
// The tokens are views into the text, which must outlive the set.
class NameSet
{
public:
    explicit NameSet(QStringView text);

    bool isEmpty() const { return m_tokens.empty(); }
    bool contains(QStringView name) const;

private:
    // The slot that holds the token equal to name, else the empty one where it would go.
    size_t slotOf(QStringView name, size_t hash) const;

    std::vector<QStringView> m_tokens;
    std::vector<size_t> m_hashes;
    std::vector<size_t> m_slots; // 1 + an index into m_tokens; 0 for an empty slot
    size_t m_mask = 0;
};

NameSet names(QStringView text);

}

} // namespace varn::picker

#endif
