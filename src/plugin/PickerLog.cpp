// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "PickerLog.h"

namespace varn::picker {

Q_LOGGING_CATEGORY(lcPicker, "varn.picker", QtWarningMsg)

}
