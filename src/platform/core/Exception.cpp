// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "Exception.h"

namespace varn::platform {

// Converts to UTF-8 once, here, because what() hands out a pointer into m_utf8.
Exception::Exception(const QString &message)
    : m_message(message)
    , m_utf8(message.toUtf8())
{
}

QString exceptionMessage(const std::exception &e)
{
    if (auto *own = dynamic_cast<const Exception *>(&e))
        return own->message();
    return QString::fromUtf8(e.what());
}

QString currentExceptionMessage()
{
    try {
        // Rethrows the exception being handled so that the clauses below can sort it by type; with
        // none being handled, this calls std::terminate.
        throw;
    } catch (const std::exception &e) {
        return exceptionMessage(e);
    } catch (...) {
        return QStringLiteral("An unknown error occurred");
    }
}

} // namespace varn::platform
