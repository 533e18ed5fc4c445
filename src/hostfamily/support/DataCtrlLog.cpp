// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "DataCtrlLog.h"

namespace varn::hostfamily {

Q_LOGGING_CATEGORY(dataCtrlLog, "varn.hostfamily.datactrl", QtInfoMsg)

} // namespace varn::hostfamily
