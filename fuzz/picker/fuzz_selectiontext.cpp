// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Compose and split against the rule read step by step, on every list of
// names, ticks and selection text; and ticking by one split and a hash
// lookup, as the picker does, against splitting again for every item, as
// the rule says. Texts are drawn mostly from a few code units, so
// separators, repeated and empty names, NUL and lone surrogates are common.
//
//     fuzz_selectiontext -max_total_time=600 scratch/ fuzz/picker/corpus-selectiontext/

#include "SelectionText.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QList>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

using namespace varn::picker;

namespace {

constexpr char16_t alphabet[] = {u';',      u';',      u';',      u'A',  u'B',  u'a',      u' ',      u'\0',
                                 u'\xD800', u'\xDC00', u'\x8840', u'\n', u'\t', u'\xFF1B', u'\x202E', u'\xFEFF'};

QString textFrom(FuzzedDataProvider &input, size_t maxLength)
{
    QString text;
    const size_t length = input.ConsumeIntegralInRange<size_t>(0, maxLength);
    for (size_t i = 0; i < length && input.remaining_bytes() > 0; ++i) {
        const uint8_t byte = input.ConsumeIntegral<uint8_t>();
        text.append(QChar(byte < std::size(alphabet) ? alphabet[byte] : char16_t(byte)));
    }
    return text;
}

// For each ticked name append the name and ";", then remove one final ";".
QString composeByRule(const QStringList &names, const QList<bool> &ticks)
{
    QString text;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (ticks[i])
            text += names[i] + SelectionText::separator;
    }
    if (text.endsWith(SelectionText::separator))
        text.chop(1);
    return text;
}

// The remainder loop: the token before the first ";", or the whole remainder.
QStringList splitByRule(QString remainder)
{
    QStringList tokens;
    while (!remainder.isEmpty()) {
        const qsizetype at = remainder.indexOf(SelectionText::separator);
        if (at < 0) {
            tokens.append(remainder);
            remainder.clear();
        } else {
            tokens.append(remainder.left(at));
            remainder = remainder.mid(at + 1);
        }
    }
    return tokens;
}

QList<bool> ticksByHash(const QStringList &names, const QString &selection)
{
    const SelectionText::NameSet named = SelectionText::names(selection);
    QList<bool> ticks;
    for (const QString &name : names)
        ticks.append(named.contains(name));
    return ticks;
}

QList<bool> ticksBySplittingPerItem(const QStringList &names, const QString &selection)
{
    QList<bool> ticks;
    for (const QString &name : names)
        ticks.append(splitByRule(selection).contains(name));
    return ticks;
}

void require(bool holds, const char *what)
{
    if (holds)
        return;
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const QString selection = textFrom(input, 64);
    QStringList names;
    QList<bool> ticks;
    while (input.remaining_bytes() > 0 && names.size() < 32) {
        ticks.append(input.ConsumeBool());
        names.append(textFrom(input, 8));
    }

    QList<QStringView> ticked;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (ticks[i])
            ticked.append(names[i]);
    }
    require(SelectionText::compose(ticked) == composeByRule(names, ticks), "compose differs from the rule");
    require(SelectionText::split(selection) == splitByRule(selection), "split differs from the rule");
    require(ticksByHash(names, selection) == ticksBySplittingPerItem(names, selection),
            "ticking by hash differs from splitting per item");
    return 0;
}
