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

size_t findInFullPinyin(QStringView name, std::string_view fullPinyin, std::string_view key)
{
    // Most names hold the key nowhere, which the plain search tells at once;
    // an occurrence inside a reading is looked past, from the next one's start.
    size_t found = fullPinyin.find(key);
    size_t partStart = 0;
    for (const QChar unit : name) {
        if (found == std::string_view::npos)
            break;
        const size_t length = keyPartOf(unit.unicode()).size();
        if (length == 0)
            continue;
        if (found < partStart)
            found = fullPinyin.find(key, partStart);
        if (found == partStart)
            return found;
        partStart += length;
    }
    return std::string_view::npos;
}

SearchKeys searchKeysOf(QStringView name)
{
    std::string fullPinyin;
    std::string initials;
    appendSearchKeys(name, fullPinyin, initials);
    return {QString::fromLatin1(fullPinyin), QString::fromLatin1(initials)};
}

} // namespace varn::platform
