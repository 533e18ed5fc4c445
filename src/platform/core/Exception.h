// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_EXCEPTION_H
#define VARN_PLATFORM_EXCEPTION_H

#include <QByteArray>
#include <QString>

#include <exception>

namespace varn::platform {

// The one failure type of the platform: every failure is thrown as an
// Exception whose message says what failed. what() is the message in UTF-8.
class Exception : public std::exception
{
public:
    explicit Exception(const QString &message);

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// The message of any exception, whatever its type.
QString exceptionMessage(const std::exception &e);
// The message of the exception being handled; call it inside a catch block.
QString currentExceptionMessage();

} // namespace varn::platform

#endif
