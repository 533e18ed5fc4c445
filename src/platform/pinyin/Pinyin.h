// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_PINYIN_H
#define VARN_PLATFORM_PINYIN_H

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace varn::platform {

// The toneless pinyin syllable of a CJK Unified Ideograph (the main block or
// Extension A) as ICU's Han-Latin reads the character alone: lower-case
// ASCII with ü written u, e.g. "zhang" for 长 and "lu" for 绿. Empty for an
// ideograph ICU has no reading for and for any other code point.
QLatin1String pinyinSyllable(char32_t codePoint);

// What type-ahead matches a name against: the name's syllables one after
// another, and their first letters.
struct SearchKeys
{
    QString fullPinyin; // 载脂蛋白A1: "zaizhidanbaia1"
    QString initials; // 载脂蛋白A1: "zzdba1"

    friend bool operator==(const SearchKeys &, const SearchKeys &) = default;
};

// Han characters give their syllable, ASCII letters and digits themselves in
// lower case; everything else is dropped, among it punctuation, Greek and
// full-width letters, and every character outside the Basic Multilingual Plane.
SearchKeys searchKeysOf(QStringView name);

// Appends the name's full pinyin and initials, as searchKeysOf gives them,
// to two buffers that hold the keys of many names one after another.
void appendSearchKeys(QStringView name, std::string &fullPinyin, std::string &initials);

// What one UTF-16 unit of a name adds to its full pinyin (and its first
// letter to the initials): a Han character's syllable, an ASCII letter or
// digit in lower case, nothing for anything else.
QLatin1String searchKeyPartOf(QChar unit);

// Where key (lower-case ASCII) first lies in the name's full pinyin, as
// appendSearchKeys writes it, beginning where one of the name's characters
// adds its part: "jianc" is found in 检测 (jian ce), "nc" across its two
// readings is not, nor "g" at the end of 养 (yang). npos for nowhere.
size_t findInFullPinyin(QStringView name, std::string_view fullPinyin, std::string_view key);

} // namespace varn::platform

#endif
