// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_DATAPACKETREADER_H
#define VARN_PLATFORM_DATAPACKETREADER_H

#include "DataCell.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace varn::platform {

// The whole content of a data packet, row after row in one flat vector.
struct DataPacketContent
{
    QStringList fields;
    std::vector<DataCell> cells; // fields.size() cells per row
    QString textStore; // every text cell, one after another
    qsizetype rowCount = 0;
};

// Decodes a data packet in one pass over the bytes; throws EDataPacketError
// saying what is wrong with a packet of the wrong shape.
DataPacketContent readDataPacket(const QByteArray &packet);

} // namespace varn::platform

#endif
