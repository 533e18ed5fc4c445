// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "DataCtrlService.h"

#include <varn/datapacketwriter.h>

#include <QRegularExpression>

namespace example {

// Answers a query without running it: the instrument number in its text picks one of two fixed
// lists, and any other number, or none, gives a packet with no rows.
QVariant DataCtrlService::OpenSQL(const QString &sql) const
{
    // The whole run of digits is captured, so "InstId = 12" gives "12" and not instrument 1.
    const QRegularExpressionMatch instrument = QRegularExpression(QStringLiteral(R"(\bInstId\s*=\s*(\d+))")).match(sql);
    QStringList items;
    if (instrument.captured(1) == QLatin1String("1"))
        items = {QStringLiteral("血常规"), QStringLiteral("尿常规"), QStringLiteral("肝功能"), QStringLiteral("肾功能")};
    else if (instrument.captured(1) == QLatin1String("2"))
        items = {QStringLiteral("胸部正位片"), QStringLiteral("腹部B超")};

    QList<QVariantList> rows;
    // The row count before each append gives the position, so OrderNo runs from 1.
    for (const QString &item : items)
        rows.append({item, rows.size() + 1});
    return varn::DataPacketWriter::packet({QStringLiteral("ExamName"), QStringLiteral("OrderNo")}, rows);
}

} // namespace example
