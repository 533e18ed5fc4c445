// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Any text's search keys against the rule read code point by code point:
// ASCII letters and digits in lower case, a Han character's syllable (its
// first letter in the initials), nothing for anything else. The bytes are
// tried both as UTF-8 and as UTF-16 code units, so surrogate pairs, lone
// surrogates and the edges of the table's blocks turn up as well.
//
//     fuzz_searchkeys -max_total_time=600 scratch/ fuzz/pinyin/corpus-searchkeys/

#include "Pinyin.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using varn::platform::SearchKeys;

namespace {

SearchKeys keysByRule(const QString &name)
{
    SearchKeys keys;
    const QList<uint> codePoints = name.toUcs4();
    for (const uint codePoint : codePoints) {
        if (codePoint < 0x80 && QChar::isLetterOrNumber(codePoint)) {
            const QChar kept = QChar(codePoint).toLower();
            keys.fullPinyin += kept;
            keys.initials += kept;
        } else if (const QLatin1String syllable = varn::platform::pinyinSyllable(codePoint); !syllable.isEmpty()) {
            keys.fullPinyin += syllable;
            keys.initials += syllable.front();
        }
    }
    return keys;
}

void check(const QString &name)
{
    if (varn::platform::searchKeysOf(name) == keysByRule(name))
        return;
    std::fprintf(stderr, "the search keys of \"%s\" differ from the rule\n", qUtf8Printable(name));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    check(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    check(QString(reinterpret_cast<const QChar *>(data), qsizetype(size / sizeof(QChar))));
    return 0;
}
