// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef COM_TOLVANE_EXAM_CALLINGCONTEXT_H
#define COM_TOLVANE_EXAM_CALLINGCONTEXT_H

namespace varn::picker::CallingContext {

// Whether an exported function may act now: widgets exist only on the GUI
// thread of a QApplication. When it may not, one critical line says what was
// wrong, and nothing else happens.
bool allows(const char *function);

}

#endif
