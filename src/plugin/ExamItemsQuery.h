// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef COM_TOLVANE_EXAM_EXAMITEMSQUERY_H
#define COM_TOLVANE_EXAM_EXAMITEMSQUERY_H

#include <QString>

namespace varn::picker {

// The query for the examination items ordered for an instrument, in order
// number order. Only the integer is ever inserted into it.
QString examItemsQuery(qint32 instId);

} // namespace varn::picker

#endif
