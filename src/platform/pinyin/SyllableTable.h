// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_SYLLABLETABLE_H
#define VARN_PLATFORM_SYLLABLETABLE_H

#include <cstdint>
#include <string_view>

// The compiled-in pinyin syllable table, written at build time by
// varn_pinyin_tablegen from ICU's Han-Latin transliterator. It covers the
// CJK Unified Ideographs Extension A and the main block in one run; the 64
// Yijing hexagram symbols between them have no syllable. Free of Qt, so the
// generator shares these constants.
namespace varn::platform::syllabletable {

inline constexpr char32_t extensionAFirst = 0x3400;
inline constexpr char32_t extensionALast = 0x4DBF;
inline constexpr char32_t unifiedFirst = 0x4E00;
inline constexpr char32_t unifiedLast = 0x9FFF;
inline constexpr char32_t first = extensionAFirst;
inline constexpr char32_t last = unifiedLast;

// Every syllable once, one after another.
extern const char text[];
// For every code point from first to last, where its syllable lies in text:
// the offset shifted left by lengthBits, plus the length. 0 for none.
extern const std::uint16_t syllables[last - first + 1];
inline constexpr unsigned lengthBits = 3;

inline std::string_view syllableOf(char32_t codePoint)
{
    if (codePoint < first || codePoint > last)
        return {};
    const std::uint16_t entry = syllables[codePoint - first];
    return {text + (entry >> lengthBits), entry & ((1u << lengthBits) - 1)};
}

} // namespace varn::platform::syllabletable

#endif
