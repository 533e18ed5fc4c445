// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT
#include "ErrorHandlerLog.h"

namespace {

// Collects critical messages that carry the picker's prefix while a log exists and forwards the
// others. The list and the earlier handler are file-wide because Qt's handler is a plain function.
QStringList recorded;
QtMessageHandler previousHandler = nullptr;

void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg && message.startsWith(QLatin1String("com_Tolvane_Exam: ")))
        recorded.append(message);
    else
        previousHandler(type, context, message);
}

} // namespace

ErrorHandlerLog::ErrorHandlerLog()
{
    recorded.clear();
    // Qt returns its default handler when none was installed, so record() has a function to
    // forward to.
    previousHandler = qInstallMessageHandler(record);
}

ErrorHandlerLog::~ErrorHandlerLog()
{
    qInstallMessageHandler(previousHandler);
}

QStringList ErrorHandlerLog::messages() const
{
    return recorded;
}

void ErrorHandlerLog::clear()
{
    recorded.clear();
}
