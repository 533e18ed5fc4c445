// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef COM_TOLVANE_EXAM_DATACTRLSERVICE_H
#define COM_TOLVANE_EXAM_DATACTRLSERVICE_H

#include "host/HostService.h"

#include <QByteArray>

namespace varn::picker {

// Varn.DataCtrl: the host's database.
class DataCtrlService : public HostService
{
public:
    DataCtrlService();
    // The query's rows as a data packet; throws when the answer is not one.
    QByteArray openSql(const QString &sql) const;
};

} // namespace varn::picker

#endif
