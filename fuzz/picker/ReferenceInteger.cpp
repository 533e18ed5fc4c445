// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "ReferenceInteger.h"

#include <QString>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

// Copies the sign and digits into an ASCII string, refusing anything else on the way, and converts
// that copy; requireSameInteger then sets such a result against another reading and aborts on a
// mismatch.
std::optional<qint32> referenceInt32(QStringView text)
{
    std::string validated;
    qsizetype i = 0;
    if (text.startsWith(u'+') || text.startsWith(u'-')) {
        // from_chars takes a "-" but no "+".
        if (text.front() == u'-')
            validated += '-';
        i = 1;
    }
    // Empty text and a lone sign both end here.
    if (i == text.size())
        return std::nullopt;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        validated += char(c);
    }
    qint32 value = 0;
    const char *end = validated.data() + validated.size();
    const auto [stop, error] = std::from_chars(validated.data(), end, value);
    // "2147483648" stops here as out of range, while "-2147483648" still fits because the minus
    // was kept.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

namespace {

QByteArray shown(std::optional<qint32> value)
{
    return value ? QByteArray::number(*value) : QByteArrayLiteral("not an integer");
}

} // namespace

void requireSameInteger(QStringView text, std::optional<qint32> picker, std::optional<qint32> reference)
{
    // Two empty optionals are equal, so a shared refusal passes, but a refusal against 0 does not.
    if (picker == reference)
        return;
    std::fprintf(stderr, "\"%s\": the picker reads %s, the rule %s\n", qUtf8Printable(text.toString()), shown(picker).constData(),
                 shown(reference).constData());
    std::abort();
}
