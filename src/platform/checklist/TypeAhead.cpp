// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "TypeAhead.h"

#include "CheckListItem.h"

namespace varn::platform {

namespace {

char16_t foldAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

bool matchesAt(QStringView haystack, qsizetype at, QStringView needle)
{
    for (qsizetype i = 0; i < needle.size(); ++i) {
        if (foldAscii(haystack[at + i].unicode()) != foldAscii(needle[i].unicode()))
            return false;
    }
    return true;
}

// Where needle starts in haystack, ASCII case ignored; -1 for nowhere.
qsizetype indexIgnoringAsciiCase(QStringView haystack, QStringView needle, bool prefixOnly)
{
    const qsizetype last = prefixOnly ? 0 : haystack.size() - needle.size();
    for (qsizetype at = 0; at <= last && needle.size() <= haystack.size(); ++at) {
        if (matchesAt(haystack, at, needle))
            return at;
    }
    return -1;
}

bool keysMatch(const CheckListItem &item, QStringView wanted, bool prefixOnly)
{
    return indexIgnoringAsciiCase(item.text, wanted, prefixOnly) >= 0
        || indexIgnoringAsciiCase(item.keys.fullPinyin, wanted, prefixOnly) >= 0
        || indexIgnoringAsciiCase(item.keys.initials, wanted, prefixOnly) >= 0;
}

bool isOneCharacterRepeated(QStringView text)
{
    if (text.size() < 2)
        return false;
    for (const QChar c : text) {
        if (foldAscii(c.unicode()) != foldAscii(text.front().unicode()))
            return false;
    }
    return true;
}

// The name's characters whose key parts cover [from, from + length) of a
// key built from them, the initials taking one letter of each part.
std::pair<qsizetype, qsizetype> charactersOf(QStringView name, qsizetype from, qsizetype length, bool initials)
{
    qsizetype keyAt = 0;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const qsizetype part = initials ? qMin<qsizetype>(searchKeyPartOf(name[i]).size(), 1) : searchKeyPartOf(name[i]).size();
        if (part > 0 && keyAt < from + length && keyAt + part > from) {
            if (first < 0)
                first = i;
            last = i;
        }
        keyAt += part;
    }
    return first < 0 ? std::pair<qsizetype, qsizetype>{0, 0} : std::pair{first, last - first + 1};
}

} // namespace

TypeAhead::TypeAhead(const std::vector<CheckListItem> &items)
    : m_items(items)
{
}

int TypeAhead::find(QStringView wanted, int start) const
{
    const int count = int(m_items.size());
    if (count == 0 || wanted.isEmpty())
        return -1;
    start = ((start % count) + count) % count;
    for (const bool prefixOnly : {true, false}) {
        for (int step = 0; step < count; ++step) {
            const int index = (start + step) % count;
            if (keysMatch(m_items[size_t(index)], wanted, prefixOnly))
                return index;
        }
    }
    return -1;
}

int TypeAhead::type(QStringView text, int current, bool afterPause)
{
    if (afterPause)
        m_text.clear();
    const bool fresh = m_text.isEmpty();
    m_text += text;
    if (isOneCharacterRepeated(m_text))
        return find(QStringView(m_text).left(1), current + 1);
    return find(m_text, fresh ? current + 1 : std::max(current, 0));
}

int TypeAhead::backspace(int current)
{
    m_text.chop(1);
    return isActive() ? find(m_text, std::max(current, 0)) : -1;
}

void TypeAhead::reset()
{
    m_text.clear();
}

const QString &TypeAhead::text() const
{
    return m_text;
}

bool TypeAhead::isActive() const
{
    return !m_text.isEmpty();
}

std::pair<qsizetype, qsizetype> TypeAhead::matchedPart(int index) const
{
    if (!isActive() || index < 0 || index >= int(m_items.size()))
        return {0, 0};
    const CheckListItem &item = m_items[size_t(index)];
    const QStringView wanted = isOneCharacterRepeated(m_text) ? QStringView(m_text).left(1) : QStringView(m_text);
    for (const bool prefixOnly : {true, false}) {
        if (const qsizetype at = indexIgnoringAsciiCase(item.text, wanted, prefixOnly); at >= 0)
            return {at, wanted.size()};
        if (const qsizetype at = indexIgnoringAsciiCase(item.keys.fullPinyin, wanted, prefixOnly); at >= 0)
            return charactersOf(item.text, at, wanted.size(), false);
        if (const qsizetype at = indexIgnoringAsciiCase(item.keys.initials, wanted, prefixOnly); at >= 0)
            return charactersOf(item.text, at, wanted.size(), true);
    }
    return {0, 0};
}

} // namespace varn::platform
