// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef DATACTRLSERVICE_H
#define DATACTRLSERVICE_H

#include <QObject>
#include <QVariant>

namespace example {

// Varn.DataCtrl: the examination items of two instruments, held in memory.
class DataCtrlService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The picker's query names the instrument ("l.InstId = 1"); the answer is
    // a data packet with its items in the fields ExamName and OrderNo. A
    // provider on a database would run the query instead, and answer
    // varn::DataPacketWriter::fromQuery(query).
    Q_INVOKABLE QVariant OpenSQL(const QString &sql) const;
};

} // namespace example

#endif
