// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_TESTPOOLER_H
#define VARN_TESTS_TESTPOOLER_H

#include <QString>

#include <memory>

// Debian's pgbouncer in transaction mode, started by the test itself on a
// loopback port it chose, in front of one database of the test server:
// never the system's service. Its folder, configuration, user list and log
// are the pooler's own and go with it. As root it runs as the server's
// system user, since pgbouncer refuses root. Failures throw HostFamilyError.
class TestPooler
{
public:
    // serverSocket: the folder of the server's socket; the role logs in to
    // pgbouncer and through it to the server with the password given.
    TestPooler(const QString &serverSocket, const QString &database, const QString &role, const QString &password, int poolSize);
    ~TestPooler(); // stops a pooler that runs

    void start();
    // As systemd stops it: SIGINT (a safe shutdown), until the process has ended.
    void stop();

    int port() const;
    // The name clients give as the database.
    QString database() const;
    // The [Database] lines of a host settings file that picks through it.
    QByteArray databaseSection() const;
    // A password file line for the pooler.
    QByteArray passwordLine() const;
    QString log() const;

private:
    class Private;
    std::unique_ptr<Private> d;
};

#endif
