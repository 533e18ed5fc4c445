// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "ExamItemsQuery.h"

namespace varn::picker {

QString examItemsQuery(qint32 instId)
{
    // The text is the host database's contract, blanks included.
    return QStringLiteral(" select distinct ExamName, r.OrderNo from Lis_InstOrder l,Ris_OrderToItem r  where "
                          "l.HisOrderCode = r.HisOrderCode and l.InstId = ")
           + QString::number(instId) + QStringLiteral(" Order by r.OrderNo ");
}

} // namespace varn::picker
