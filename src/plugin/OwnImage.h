// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT
#ifndef COM_TOLVANE_EXAM_OWNIMAGE_H
#define COM_TOLVANE_EXAM_OWNIMAGE_H

namespace varn::picker::OwnImage {

// Takes a reference of the library's own to the shared library this code is
// linked into (the plug-in), once: while it is held, a host's dlclose only
// lowers the loader's count and the image stays mapped. A failure is logged.
void hold();
// Gives the reference up. The caller's own frame is in the image, so it must
// come from a call the host made while it holds the library loaded.
void release();

}

#endif
