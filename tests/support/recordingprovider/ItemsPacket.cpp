// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT
#include "ItemsPacket.h"

#include <varn/datapacketwriter.h>

// Writes one row per name. The counter is raised before use, so names A and B get 1 and 2, and an
// empty list gives no rows.
QByteArray itemsPacket(const QStringList &names)
{
    varn::DataPacketWriter writer({QStringLiteral("ExamName"), QStringLiteral("OrderNo")});
    int orderNo = 0;
    for (const QString &name : names)
        writer.addRow({name, ++orderNo});
    return writer.finish();
}
