// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef COM_TOLVANE_EXAM_BASEINFOSERVICE_H
#define COM_TOLVANE_EXAM_BASEINFOSERVICE_H

#include "host/HostService.h"

namespace varn::picker {

// Varn.BaseInfo: the host's visual style.
class BaseInfoService : public HostService
{
public:
    BaseInfoService();
    // Throws when the answer does not convert to an integer.
    int displayStyle() const;
};

} // namespace varn::picker

#endif
