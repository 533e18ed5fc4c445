// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOSTFAMILY_CONNECTOPTIONS_H
#define VARN_HOSTFAMILY_CONNECTOPTIONS_H

#include <QList>
#include <QString>

namespace varn::hostfamily {

// libpq's keyword=value connection options as the QPSQL driver passes them:
// separated by blanks or ';' (which the driver turns into blanks), a value
// plain or in single quotes, with '\' escaping the next character.
class ConnectOptions
{
public:
    struct Option
    {
        QString keyword;
        QString value;
    };

    // Reads the options; problem() tells what keeps them from being read
    // as libpq would, empty when nothing does.
    explicit ConnectOptions(const QString &text);

    QList<Option> options() const;
    QString problem() const;
    bool names(const QString &keyword) const;

    // The text with the value of every option that holds a secret
    // (password, sslpassword and any other keyword naming a password)
    // replaced by "***", also where the text does not read as options.
    static QString masked(const QString &text);

private:
    QList<Option> m_options;
    QString m_problem;
};

} // namespace varn::hostfamily

#endif
