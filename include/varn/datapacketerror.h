// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

/// \file
/// What varn::DataPacketWriter throws.
#ifndef VARN_DATAPACKETERROR_H
#define VARN_DATAPACKETERROR_H

#include <stdexcept>

namespace varn {

/// A row without one cell per field, a packet used after it was finished, or
/// a query that has no rows to give. what() is the message in UTF-8. A
/// provider's member may let it pass: the picker then reports the message as
/// that member's failure.
class DataPacketError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace varn

#endif
