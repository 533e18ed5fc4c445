// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef COM_TOLVANE_EXAM_COMMONSERVICE_H
#define COM_TOLVANE_EXAM_COMMONSERVICE_H

#include "host/HostService.h"

namespace varn::picker {

// Varn.Common: the host's settings store and its message display.
class CommonService : public HostService
{
public:
    CommonService();
    // The stored setting as text; nothing stored reads as the empty text.
    QString iniInfo(const QString &section, const QString &key) const;
    void setIniInfo(const QString &section, const QString &key, int value) const;
    void prompt(const QString &message) const;
};

} // namespace varn::picker

#endif
