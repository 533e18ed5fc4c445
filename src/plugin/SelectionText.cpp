// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "SelectionText.h"

#include <QHash>

#include <algorithm>
#include <bit>

namespace varn::picker {

QString SelectionText::compose(const QList<QStringView> &tickedNames)
{
    // Appending every name with a separator and removing the last one is a
    // join, written into a text of its final size at once.
    qsizetype size = std::max<qsizetype>(tickedNames.size() - 1, 0);
    for (const QStringView name : tickedNames)
        size += name.size();
    QString text;
    text.reserve(size);
    for (qsizetype i = 0; i < tickedNames.size(); ++i) {
        if (i > 0)
            text += separator;
        text += tickedNames[i];
    }
    return text;
}

QStringList SelectionText::split(const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringList tokens = text.split(separator, Qt::KeepEmptyParts);
    // A final separator ends the last token; it does not start an empty one.
    if (text.endsWith(separator))
        tokens.removeLast();
    return tokens;
}

SelectionText::NameSet::NameSet(QStringView text)
{
    // Half the slots stay empty, so that a lookup ends soon after it starts.
    m_slots.assign(std::bit_ceil(size_t(text.count(separator) + 1) * 2), 0);
    m_mask = m_slots.size() - 1;
    // As split() cuts the text: no token after a final separator.
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf(separator, start);
        if (end < 0)
            end = text.size();
        const QStringView token = text.sliced(start, end - start);
        const size_t hash = qHash(token, qGlobalQHashSeed());
        size_t &slot = m_slots[slotOf(token, hash)];
        if (slot == 0) {
            m_tokens.push_back(token);
            m_hashes.push_back(hash);
            slot = m_tokens.size();
        }
        start = end + 1;
    }
}

bool SelectionText::NameSet::contains(QStringView name) const
{
    return !isEmpty() && m_slots[slotOf(name, qHash(name, qGlobalQHashSeed()))] != 0;
}

size_t SelectionText::NameSet::slotOf(QStringView name, size_t hash) const
{
    for (size_t slot = hash & m_mask;; slot = (slot + 1) & m_mask) {
        const size_t entry = m_slots[slot];
        if (entry == 0 || (m_hashes[entry - 1] == hash && m_tokens[entry - 1] == name))
            return slot;
    }
}

SelectionText::NameSet SelectionText::names(QStringView text)
{
    return NameSet(text);
}

} // namespace varn::picker
