// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOST_WORKSTATIONCHECK_H
#define VARN_HOST_WORKSTATIONCHECK_H

#include <QString>

namespace varn::hostfamily {

// varn-host --check: whether a workstation's host settings, picker library,
// service providers, services, database and settings store work, as the
// picker would use them, with no display and no window. Each step prints one
// line on standard output, "ok    <step>: what was found" or
// "FAIL  <step>: the cause"; the steps after a failing one cannot run and
// are not tried.
//
// The settings store step reads the picker's stored place and writes the
// date of the check as [varn-host] LastCheck, which nothing else reads.
class WorkstationCheck
{
public:
    // instIdText as the picker reads it: a decimal integer, else 0.
    WorkstationCheck(const QString &pickerPath, const QString &instIdText);

    // 0 when every step passed, else 1.
    int run() const;

private:
    QString m_pickerPath;
    int m_instId = 0;
};

} // namespace varn::hostfamily

#endif
