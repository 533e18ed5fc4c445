// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_LOGGEDMESSAGES_H
#define VARN_TESTS_LOGGEDMESSAGES_H

#include <QStringList>

// Every message Qt's message handler gets while the object lives, from any
// category and thread; each goes on to the handler before. One at a time.
class LoggedMessages
{
public:
    LoggedMessages();
    ~LoggedMessages();
    LoggedMessages(const LoggedMessages &) = delete;
    LoggedMessages &operator=(const LoggedMessages &) = delete;

    QStringList all() const;
    // Whether any message holds the text.
    bool contain(const QString &text) const;
};

#endif
