// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "HostFamilyError.h"

namespace varn::hostfamily {

HostFamilyError::HostFamilyError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

QString HostFamilyError::message() const
{
    return QString::fromUtf8(what());
}

} // namespace varn::hostfamily
