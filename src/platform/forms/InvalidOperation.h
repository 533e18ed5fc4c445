// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_INVALIDOPERATION_H
#define VARN_PLATFORM_INVALIDOPERATION_H

#include "Exception.h"

namespace varn::platform {

// An operation that the form's state does not allow, such as a modal run of
// a form that is already visible.
class EInvalidOperation : public Exception
{
public:
    using Exception::Exception;
};

} // namespace varn::platform

#endif
