// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOST_PICKERQUERY_H
#define VARN_HOST_PICKERQUERY_H

#include <QString>

namespace varn::hostfamily {

// The query the picker sends Varn.DataCtrl for an instrument, as its contract
// gives it, character for character.
inline QString pickerQuery(int instId)
{
    return QStringLiteral(" select distinct ExamName, r.OrderNo from Lis_InstOrder l,Ris_OrderToItem r  where "
                          "l.HisOrderCode = r.HisOrderCode and l.InstId = ")
           + QString::number(instId) + QStringLiteral(" Order by r.OrderNo ");
}

} // namespace varn::hostfamily

#endif
