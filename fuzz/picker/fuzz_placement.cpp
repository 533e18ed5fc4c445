// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Any settings value as a stored placement: the first byte picks the key,
// the rest is one CBOR item, so the value can be of every kind a settings
// store may hand back (numbers of any size, floats, text, bytes, lists,
// maps, null, bool, tags). Read as the picker reads a placement, it gives
// the stored integer or the key's default, and never anything else.
//
//     fuzz_placement -max_total_time=600 scratch/ fuzz/picker/corpus-placement/

#include "IntegerText.h"
#include "ReferenceInteger.h"

#include <QByteArray>
#include <QCborValue>
#include <QVariant>

#include <cstddef>
#include <cstdint>

using namespace varn::picker;

namespace {

// FormLeft, FormTop, FormWidth and FormHeight fall back to these.
constexpr qint32 defaults[] = {200, 150, 630, 433};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qint32 fallback = defaults[data[0] % std::size(defaults)];
    const QByteArray item = QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QCborParserError error;
    const QCborValue decoded = QCborValue::fromCbor(item, &error);
    // Qt 6.4 crashes converting a value it could not decode; a store never hands one back.
    if (error.error != QCborError::NoError)
        return 0;
    const QVariant stored = decoded.toVariant();
    // A value that is not text-like is refused before any parsing.
    if (!stored.canConvert<QString>())
        return 0;
    const QString text = stored.toString();
    requireSameInteger(text, textToInt(text, fallback), referenceInt32(text).value_or(fallback));
    return 0;
}
