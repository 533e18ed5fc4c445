// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "ReportedErrors.h"

#include <QTest>

using namespace varn::platform;

// messages is declared before m_previous, so the list exists when the handler that appends to it
// is installed.
ReportedErrors::ReportedErrors()
    : m_previous(Application::setExceptionHandler([this](const QString &message) { messages << message; }))
{
}

ReportedErrors::~ReportedErrors()
{
    // Recorders that overlap must end in reverse order of creation.
    Application::setExceptionHandler(m_previous);
}

void ReportedErrors::expect(const QString &message)
{
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(QStringLiteral("com_Tolvane_Exam: ") + message));
}
