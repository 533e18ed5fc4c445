// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "LoggedMessages.h"

#include <QMutex>

namespace {

QtMessageHandler previous = nullptr;
QMutex mutex;
QStringList messages;

void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        const QMutexLocker lock(&mutex);
        messages.append(message);
    }
    previous(type, context, message);
}

} // namespace

LoggedMessages::LoggedMessages()
{
    {
        const QMutexLocker lock(&mutex);
        messages.clear();
    }
    previous = qInstallMessageHandler(record);
}

LoggedMessages::~LoggedMessages()
{
    qInstallMessageHandler(previous);
}

QStringList LoggedMessages::all() const
{
    const QMutexLocker lock(&mutex);
    return messages;
}

bool LoggedMessages::contain(const QString &text) const
{
    const QMutexLocker lock(&mutex);
    for (const QString &message : messages) {
        if (message.contains(text))
            return true;
    }
    return false;
}
