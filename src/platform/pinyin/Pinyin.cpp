// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "Pinyin.h"

#include "SyllableTable.h"

#include <array>

namespace varn::platform {

namespace {

// ASCII letters and digits as the keys write them; 0 for what they drop.
constexpr std::array<char, 128> kAsciiKeys = [] {
    std::array<char, 128> keys{};
    for (char c = '0'; c <= '9'; ++c)
        keys[size_t(c)] = c;
    for (char c = 'a'; c <= 'z'; ++c) {
        keys[size_t(c)] = c;
        keys[size_t(c - 'a' + 'A')] = c;
    }
    return keys;
}();

// What one UTF-16 unit adds to the full pinyin; its first letter is what it
// adds to the initials. Every table code point lies in the BMP, so neither
// half of a surrogate pair adds anything.
std::string_view keyPartOf(char16_t unit)
{
    if (unit < kAsciiKeys.size()) {
        const char *key = &kAsciiKeys[unit];
        return {key, *key ? 1u : 0u};
    }
    return syllabletable::syllableOf(unit);
}

} // namespace

QLatin1String searchKeyPartOf(QChar unit)
{
    const std::string_view part = keyPartOf(unit.unicode());
    return QLatin1String(part.data(), qsizetype(part.size()));
}

QLatin1String pinyinSyllable(char32_t codePoint)
{
    const std::string_view syllable = syllabletable::syllableOf(codePoint);
    return QLatin1String(syllable.data(), qsizetype(syllable.size()));
}

// Two passes over the name, measuring and then writing, so each key is
// allocated once at its exact size: a list keeps 100,000 of them.
SearchKeys searchKeysOf(QStringView name)
{
    qsizetype fullLength = 0;
    qsizetype initialsLength = 0;
    for (const QChar unit : name) {
        const std::string_view part = keyPartOf(unit.unicode());
        fullLength += qsizetype(part.size());
        initialsLength += part.empty() ? 0 : 1;
    }
    SearchKeys keys{QString(fullLength, Qt::Uninitialized), QString(initialsLength, Qt::Uninitialized)};
    QChar *full = keys.fullPinyin.data();
    QChar *initials = keys.initials.data();
    for (const QChar unit : name) {
        const std::string_view part = keyPartOf(unit.unicode());
        if (part.empty())
            continue;
        *initials++ = QLatin1Char(part.front());
        for (const char letter : part)
            *full++ = QLatin1Char(letter);
    }
    return keys;
}

} // namespace varn::platform
