// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Any bytes as a data packet: loading either fails with EDataPacketError or
// gives a dataset whose every cell reads as text. Anything else (a crash, a
// hang, another exception, a sanitizer report) is a bug.
//
//     fuzz_datapacket -max_total_time=30 corpus-copy/ fuzz/dataset/corpus/

#include "DataPacketError.h"
#include "TClientDataSet.h"

#include <cstddef>
#include <cstdint>

using namespace varn::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray packet = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    TClientDataSet dataSet;
    try {
        dataSet.loadFromPacket(packet);
        for (const QString &name : dataSet.fieldNames())
            dataSet.fieldByName(name);
        for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
            for (int field = 0; field < dataSet.fieldCount(); ++field)
                dataSet.asText(field);
        }
    } catch (const EDataPacketError &) {
    }
    return 0;
}
