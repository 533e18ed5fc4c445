// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "TypeAhead.h"

#include "PackedTexts.h"
#include "Pinyin.h"

#include <optional>
#include <string>
#include <string_view>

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

// The wanted text as the pinyin keys write it (lower-case ASCII), or
// nothing when it holds a character no key has.
std::optional<std::string> asKeyText(QStringView wanted)
{
    std::string key;
    key.reserve(size_t(wanted.size()));
    for (const QChar c : wanted) {
        const char16_t folded = foldAscii(c.unicode());
        if (folded >= 0x80)
            return std::nullopt;
        key += char(folded);
    }
    return key;
}

// Where the wanted key lies in one of the name's keys: at its start, or,
// unless prefixOnly, inside it; inside the full pinyin only where one of the
// name's characters' readings begins. npos for nowhere.
size_t keyMatch(QStringView name, std::string_view key, bool isFullPinyin, std::string_view wanted, bool prefixOnly)
{
    if (key.substr(0, wanted.size()) == wanted)
        return 0;
    if (prefixOnly)
        return std::string_view::npos;
    return isFullPinyin ? findInFullPinyin(name, key, wanted) : key.find(wanted);
}

// Where wanted first lies in a name or its keys: 0 for a beginning, more
// for a part inside, -1 for nowhere.
qsizetype firstMatch(QStringView name, std::string_view fullPinyin, std::string_view initials, QStringView wanted,
                     const std::optional<std::string> &wantedKey, bool prefixOnly)
{
    qsizetype first = indexIgnoringAsciiCase(name, wanted, prefixOnly);
    if (first == 0 || !wantedKey)
        return first;
    for (const bool isFullPinyin : {true, false}) {
        const size_t at = keyMatch(name, isFullPinyin ? fullPinyin : initials, isFullPinyin, *wantedKey, prefixOnly);
        if (at != std::string_view::npos && (first < 0 || qsizetype(at) < first))
            first = qsizetype(at);
        if (first == 0)
            break;
    }
    return first;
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

TypeAhead::TypeAhead(const PackedTexts &names)
    : m_names(names)
    , m_keys(names)
{
}

int TypeAhead::find(QStringView wanted, int start)
{
    const int count = int(m_names.size());
    if (count == 0 || wanted.isEmpty())
        return -1;
    m_keys.buildAll();
    const std::optional<std::string> wantedKey = asKeyText(wanted);
    start = ((start % count) + count) % count;
    // One round: the first beginning found ends it; until then the first
    // part inside is remembered, and after it only beginnings are looked for.
    int firstInside = -1;
    for (int step = 0; step < count; ++step) {
        const int index = (start + step) % count;
        const qsizetype at = firstMatch(m_names.at(index), m_keys.fullPinyin(index), m_keys.initials(index), wanted, wantedKey,
                                        firstInside >= 0);
        if (at == 0)
            return index;
        if (at > 0 && firstInside < 0)
            firstInside = index;
    }
    return firstInside;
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
    if (!isActive() || index < 0 || index >= int(m_names.size()))
        return {0, 0};
    const QStringView name = m_names.at(index);
    // One item's keys, afresh: this is asked for the current item only.
    std::string fullPinyin;
    std::string initials;
    appendSearchKeys(name, fullPinyin, initials);
    const QStringView wanted = isOneCharacterRepeated(m_text) ? QStringView(m_text).left(1) : QStringView(m_text);
    const std::optional<std::string> wantedKey = asKeyText(wanted);
    for (const bool prefixOnly : {true, false}) {
        if (const qsizetype at = indexIgnoringAsciiCase(name, wanted, prefixOnly); at >= 0)
            return {at, wanted.size()};
        if (!wantedKey)
            continue;
        for (const bool isFullPinyin : {true, false}) {
            const size_t at = keyMatch(name, isFullPinyin ? fullPinyin : initials, isFullPinyin, *wantedKey, prefixOnly);
            if (at != std::string_view::npos)
                return charactersOf(name, qsizetype(at), wanted.size(), !isFullPinyin);
        }
    }
    return {0, 0};
}

void TypeAhead::namesCleared()
{
    m_keys.clear();
}

bool TypeAhead::keysPending() const
{
    return !m_keys.isComplete();
}

void TypeAhead::buildSomeKeys(qsizetype count)
{
    m_keys.buildSome(count);
}

} // namespace varn::platform
