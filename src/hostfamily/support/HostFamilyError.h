// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOSTFAMILY_HOSTFAMILYERROR_H
#define VARN_HOSTFAMILY_HOSTFAMILYERROR_H

#include <QString>

#include <stdexcept>

namespace varn::hostfamily {

// What the reference host family throws: a message that says what failed.
// what() is the message in UTF-8, which is all the picker reads of a
// service member's failure, so the family needs nothing of the picker's.
class HostFamilyError : public std::runtime_error
{
public:
    explicit HostFamilyError(const QString &message);

    QString message() const;
};

} // namespace varn::hostfamily

#endif
