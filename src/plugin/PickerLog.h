// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef COM_TOLVANE_EXAM_PICKERLOG_H
#define COM_TOLVANE_EXAM_PICKERLOG_H

#include <QLoggingCategory>

namespace varn::picker {

// The picker's diagnostics for a host developer: each call of the exported
// functions and its answer, the dialog's creation and destruction. Off unless
// QT_LOGGING_RULES="varn.picker.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcPicker)

}

#endif
