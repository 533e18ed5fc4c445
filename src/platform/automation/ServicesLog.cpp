// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "ServicesLog.h"

namespace varn::platform {

Q_LOGGING_CATEGORY(lcServices, "varn.services", QtWarningMsg)

}
