// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "PacketRows.h"

#include "TClientDataSet.h"

using varn::platform::TClientDataSet;

PacketRows PacketRows::from(const QVariant &answer)
{
    PacketRows packet;
    // Only a byte array is taken for a packet; an invalid variant also gives no fields and no
    // rows.
    if (answer.typeId() != QMetaType::QByteArray)
        return packet;
    TClientDataSet dataSet;
    dataSet.loadFromPacket(answer.toByteArray());
    packet.fields = dataSet.fieldNames();
    // Cells are appended in field order, so a cell and its field name share one index.
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        QStringList row;
        for (int field = 0; field < dataSet.fieldCount(); ++field)
            row.append(dataSet.asText(field));
        packet.rows.append(row);
    }
    return packet;
}

QStringList PacketRows::column(const QString &field) const
{
    // An unknown field leaves the index past the end, where value() gives an empty string: the
    // result then has one empty cell per row.
    qsizetype index = 0;
    while (index < fields.size() && fields.at(index).compare(field, Qt::CaseInsensitive) != 0)
        ++index;
    QStringList cells;
    for (const QStringList &row : rows)
        cells.append(row.value(index));
    return cells;
}
