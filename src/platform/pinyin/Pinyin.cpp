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

void appendSearchKeys(QStringView name, std::string &fullPinyin, std::string &initials)
{
    for (const QChar unit : name) {
        const std::string_view part = keyPartOf(unit.unicode());
        if (part.empty())
            continue;
        initials += part.front();
        fullPinyin += part;
    }
}

SearchKeys searchKeysOf(QStringView name)
{
    std::string fullPinyin;
    std::string initials;
    appendSearchKeys(name, fullPinyin, initials);
    return {QString::fromLatin1(fullPinyin), QString::fromLatin1(initials)};
}

} // namespace varn::platform
