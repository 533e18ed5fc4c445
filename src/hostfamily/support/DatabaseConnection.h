// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOSTFAMILY_DATABASECONNECTION_H
#define VARN_HOSTFAMILY_DATABASECONNECTION_H

#include <QSqlDatabase>

#include <memory>

class QSqlError;

namespace varn::hostfamily {

class HostSettings;

// One uniquely named Qt SQL connection to the database the settings name.
// It is opened on the first database() call and removed with this object,
// so several owners never share a connection by accident.
//
// No password is ever set: a server driver such as QPSQL takes it from its
// client library's own places (for libpq a password file, a service file or
// the environment), so it appears in no setting and no message.
class DatabaseConnection
{
public:
    explicit DatabaseConnection(const HostSettings &settings);
    ~DatabaseConnection();

    DatabaseConnection(const DatabaseConnection &) = delete;
    DatabaseConnection &operator=(const DatabaseConnection &) = delete;

    // The open connection. A database that cannot be opened throws HostFamilyError
    // naming the database, where it was looked for and the driver's message
    // (for a list of servers, libpq's reason for each of the first three and
    // how many more failed; the log has them all). An SQLite file that does
    // not exist is such a database: it is never created here. For QPSQL, unless the
    // options or a service (service=, PGSERVICE) say otherwise, libpq gives
    // up on a server after connect_timeout seconds (5, or
    // PGCONNECT_TIMEOUT), on a connection whose data goes unacknowledged for
    // tcp_user_timeout=3000 ms, and probes an idle one after
    // keepalives_idle=3 s every keepalives_interval=1 s.
    QSqlDatabase database();

    // Whether the last database() that threw did so because a server
    // refused or reset the connection, as while it or a pooler in front of
    // it restarts.
    bool refusedOrReset() const;

    // Closes the connection; the next database() opens it again, so a server
    // that went away and came back is reached afresh.
    void close();

    // Whether the connection, open until the query that failed with error,
    // went away before that query's result came: the server ended it or the
    // socket broke. Only QPSQL's libpq connections can tell; on other drivers
    // this is false.
    bool lostBeforeResult(const QSqlError &error) const;

    // The driver's message on one line: server messages come in several
    // indented lines.
    static QString errorText(const QSqlError &error);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::hostfamily

#endif
