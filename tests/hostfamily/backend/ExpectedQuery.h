// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_EXPECTEDQUERY_H
#define VARN_TESTS_EXPECTEDQUERY_H

#include <QString>

// The picker's query for one instrument, character for character.
inline QString expectedPickerQuery(int instId)
{
    return QStringLiteral(" select distinct ExamName, r.OrderNo from Lis_InstOrder l,Ris_OrderToItem r  where "
                          "l.HisOrderCode = r.HisOrderCode and l.InstId = ")
           + QString::number(instId) + QStringLiteral(" Order by r.OrderNo ");
}

#endif
