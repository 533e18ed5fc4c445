// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "IntegerText.h"

namespace varn::picker {

// Parses an optional sign and then ASCII digits into a 64-bit magnitude, applies the sign at the
// end and checks the range; textToInt wraps this and swaps a failure for the caller's fallback.
std::optional<qint32> parseInt32(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text.front() == QLatin1Char('+') || text.front() == QLatin1Char('-'))) {
        negative = text.front() == QLatin1Char('-');
        ++i;
    }
    // Covers both empty text and a lone sign.
    if (i == text.size())
        return std::nullopt;
    // Accumulate towards the negative side, which holds one more value.
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // Checked after each digit, so value never exceeds 21474836489 and cannot overflow 64
        // bits, however long the text.
        if (value > qint64(2147483648))
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // 2147483648 passes the loop for the sake of "-2147483648"; without the minus it is refused
    // here.
    if (value > 2147483647)
        return std::nullopt;
    return qint32(value);
}

qint32 textToInt(QStringView text, qint32 fallback)
{
    return parseInt32(text).value_or(fallback);
}

} // namespace varn::picker
