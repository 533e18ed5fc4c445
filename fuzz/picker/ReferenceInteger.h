// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_FUZZ_REFERENCEINTEGER_H
#define VARN_FUZZ_REFERENCEINTEGER_H

#include <QStringView>

#include <optional>

// The integer rule read directly, to check the picker's parser against:
// an optional "+" or "-", then one or more ASCII digits and nothing else,
// converted by std::from_chars, which refuses values outside 32 bits.
std::optional<qint32> referenceInt32(QStringView text);

// Stops the fuzzer with both readings when they differ.
void requireSameInteger(QStringView text, std::optional<qint32> picker, std::optional<qint32> reference);

#endif
