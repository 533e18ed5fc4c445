// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Any text as an instrument id: parseInt32 and textToInt agree with the
// rule read directly. The bytes are tried both as UTF-8 and as UTF-16 code
// units, so full-width digits, blanks and lone surrogates turn up as well.
//
//     fuzz_integertext -max_total_time=600 scratch/ fuzz/picker/corpus-integertext/

#include "IntegerText.h"
#include "ReferenceInteger.h"

#include <QString>

#include <cstddef>
#include <cstdint>

using namespace varn::picker;

namespace {

void check(const QString &text)
{
    const std::optional<qint32> reference = referenceInt32(text);
    requireSameInteger(text, parseInt32(text), reference);
    requireSameInteger(text, textToInt(text, 0), reference.value_or(0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    check(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    check(QString(reinterpret_cast<const QChar *>(data), qsizetype(size / sizeof(QChar))));
    return 0;
}
