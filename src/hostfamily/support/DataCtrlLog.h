// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOSTFAMILY_DATACTRLLOG_H
#define VARN_HOSTFAMILY_DATACTRLLOG_H

#include <QLoggingCategory>

namespace varn::hostfamily {

// Varn.DataCtrl and its connection: each query as it reached the service
// (debug), each repeat and reconnection (info), the whole text of a failure
// that a message gives only in part (warning). On from the info level.
Q_DECLARE_LOGGING_CATEGORY(dataCtrlLog)

} // namespace varn::hostfamily

#endif
