// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_OLEERROR_H
#define VARN_PLATFORM_OLEERROR_H

#include "Exception.h"

namespace varn::platform {

// A failure to create a host service or to call one of its members.
class EOleError : public Exception
{
public:
    using Exception::Exception;
};

} // namespace varn::platform

#endif
