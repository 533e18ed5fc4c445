// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOSTFAMILY_SQLSCRIPT_H
#define VARN_HOSTFAMILY_SQLSCRIPT_H

#include <QStringList>

namespace varn::hostfamily {

// Splits an SQL script into its statements, because Qt SQL runs one
// statement per query. Statements end with ';' outside quotes; "--" comments
// are dropped and blank statements skipped.
class SqlScript
{
public:
    static QStringList statements(const QString &script);
};

} // namespace varn::hostfamily

#endif
