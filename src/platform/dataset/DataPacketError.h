// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_DATAPACKETERROR_H
#define VARN_PLATFORM_DATAPACKETERROR_H

#include "Exception.h"

namespace varn::platform {

// A data packet that cannot be read, or a field that it lacks.
class EDataPacketError : public Exception
{
public:
    using Exception::Exception;
};

} // namespace varn::platform

#endif
