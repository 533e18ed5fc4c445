// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_TESTPOSTGRESSERVER_H
#define VARN_TESTS_TESTPOSTGRESSERVER_H

#include <QString>
#include <QStringList>

namespace varn::hostfamily {
class HostSettings;
}

// The throw-away PostgreSQL servers of a ctest fixture
// (postgres-test-server.sh): varn_postgres runs one server, the primary;
// varn_postgres_standby a primary and a hot standby that streams from it.
// Each listens on a socket in a folder of its own. Failures throw HostFamilyError.
class TestPostgresServer
{
public:
    enum Server { Primary, Standby };
    enum StopMode { Fast, Immediate };

    static TestPostgresServer single();
    static TestPostgresServer withStandby();
    // One server that also takes TLS connections on 127.0.0.1.
    static TestPostgresServer withTls();
    // The servers whose state postgres-test-server.sh keeps in that folder.
    static TestPostgresServer at(const QString &state);

    // Settings that reach the server's maintenance database as its superuser;
    // the password comes from the fixture's password file (PGPASSFILE).
    varn::hostfamily::HostSettings maintenanceSettings(Server server = Primary) const;

    // The [Database] lines of a host settings file for the database name on
    // the primary.
    QByteArray databaseSection(const QString &name) const;

    // The folder of the server's socket, its host in the settings.
    QString socketFolder(Server server = Primary) const;

    // What the script says of the primary besides its settings: Log,
    // TlsPort, CaCertificate, OtherCaCertificate.
    QString testServerValue(const QString &key) const;

    // Everything the server has logged so far, every statement included.
    QString log(Server server = Primary) const;

    // Immediate stops the server as a crash would: no checkpoint, and its
    // sessions end without a word.
    void stop(Server server = Primary, StopMode mode = Fast) const;
    void start(Server server = Primary) const;

    // Waits until the standby has replayed every transaction the primary has
    // committed.
    void waitForStandby() const;

private:
    explicit TestPostgresServer(const QString &state);
    QString stateFile(const QString &name) const;
    QString settingsFile(Server server) const;
    void control(const QStringList &arguments) const;

    QString m_state;
};

#endif
