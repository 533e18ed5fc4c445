// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_REPORTEDERRORS_H
#define VARN_TESTS_REPORTEDERRORS_H

#include "Application.h"

#include <QStringList>

// Records what reaches the application error handler for its lifetime, and
// puts the previous handler back afterwards.
class ReportedErrors
{
public:
    ReportedErrors();
    ~ReportedErrors();
    ReportedErrors(const ReportedErrors &) = delete;
    ReportedErrors &operator=(const ReportedErrors &) = delete;

    // Each report also goes through qCritical; this tells Qt Test to expect it.
    static void expect(const QString &message);

    QStringList messages;

private:
    varn::platform::Application::ExceptionHandler m_previous;
};

#endif
