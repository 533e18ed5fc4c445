// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef COM_TOLVANE_EXAM_INTEGERTEXT_H
#define COM_TOLVANE_EXAM_INTEGERTEXT_H

#include <QString>

#include <optional>

namespace varn::picker {

// Text to a 32-bit signed integer: decimal digits with an optional leading
// "+" or "-", nothing else (no blanks, no other notation); a value outside
// the 32-bit range is not an integer.
std::optional<qint32> parseInt32(QStringView text);

// parseInt32, or fallback when the text is not an integer.
qint32 textToInt(QStringView text, qint32 fallback);

} // namespace varn::picker

#endif
