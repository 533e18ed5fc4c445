// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT
#ifndef VARN_TESTS_ERRORHANDLERLOG_H
#define VARN_TESTS_ERRORHANDLERLOG_H

#include <QStringList>

// The picker's application error handler as a host sees it: its critical
// lines "com_Tolvane_Exam: ..." through Qt's message handler, recorded for
// the log's lifetime; every other message goes on to the handler before.
// One log at a time.
class ErrorHandlerLog
{
public:
    ErrorHandlerLog();
    ~ErrorHandlerLog();
    ErrorHandlerLog(const ErrorHandlerLog &) = delete;
    ErrorHandlerLog &operator=(const ErrorHandlerLog &) = delete;

    QStringList messages() const;
    void clear();
};

#endif
