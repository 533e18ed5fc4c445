// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "TestPostgresServer.h"

#include "DatabaseConnection.h"
#include "HostFamilyError.h"
#include "HostSettings.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

using namespace varn::hostfamily;

namespace {

// Reaches PostgreSQL servers through a state folder that holds one ini file for each server. An
// object carries just the folder's path and reads the ini files anew on each call, so copies refer
// to the same servers. Stopping and starting are left to a bash script that is given the same
// folder, and the SQL helpers serve the wait that brings the standby level with the primary.
const char *serverName(TestPostgresServer::Server server)
{
    return server == TestPostgresServer::Primary ? "primary" : "standby";
}

[[noreturn]] void unanswered(const QString &sql, const QSqlQuery &query)
{
    throw HostFamilyError(
        QStringLiteral("The test server could not answer %1: %2").arg(sql, DatabaseConnection::errorText(query.lastError())));
}

void execute(DatabaseConnection &connection, const QString &sql)
{
    QSqlQuery query(connection.database());
    if (!query.exec(sql))
        unanswered(sql, query);
}

// The first cell of the query's first row.
QVariant valueOf(DatabaseConnection &connection, const QString &sql)
{
    QSqlQuery query(connection.database());
    // next() steps onto the first row, so a result without rows counts as a failure too.
    if (!query.exec(sql) || !query.next())
        unanswered(sql, query);
    return query.value(0);
}

} // namespace

TestPostgresServer::TestPostgresServer(const QString &state)
    : m_state(state)
{
}

TestPostgresServer TestPostgresServer::single()
{
    return TestPostgresServer(QStringLiteral(VARN_TEST_POSTGRES_STATE));
}

TestPostgresServer TestPostgresServer::withStandby()
{
    return TestPostgresServer(QStringLiteral(VARN_TEST_POSTGRES_STANDBY_STATE));
}

TestPostgresServer TestPostgresServer::withTls()
{
    return TestPostgresServer(QStringLiteral(VARN_TEST_POSTGRES_TLS_STATE));
}

TestPostgresServer TestPostgresServer::at(const QString &state)
{
    return TestPostgresServer(state);
}

QString TestPostgresServer::stateFile(const QString &name) const
{
    const QString path = m_state + u'/' + name;
    // Checked here because QSettings treats a missing file as an empty one, and the failure would
    // then show up later as blank settings.
    if (!QFileInfo::exists(path))
        throw HostFamilyError(QStringLiteral("The test PostgreSQL server is not running (no %1); run the tests through ctest, "
                                             "whose fixtures varn_postgres and varn_postgres_standby start it")
                                  .arg(path));
    return path;
}

QString TestPostgresServer::settingsFile(Server server) const
{
    return stateFile(server == Primary ? QStringLiteral("server.ini") : QStringLiteral("standby.ini"));
}

HostSettings TestPostgresServer::maintenanceSettings(Server server) const
{
    return HostSettings(settingsFile(server));
}

QByteArray TestPostgresServer::databaseSection(const QString &name) const
{
    const HostSettings server = maintenanceSettings();
    // One arg() call fills all four places in a single pass, so a value that itself contains %1 is
    // not substituted again.
    return QStringLiteral("[Database]\nDriver=QPSQL\nHost=%1\nPort=%2\nUser=%3\nName=%4\n")
        .arg(server.databaseHost(), server.databasePort(), server.databaseUser(), name)
        .toUtf8();
}

QString TestPostgresServer::socketFolder(Server server) const
{
    return maintenanceSettings(server).databaseHost();
}

QString TestPostgresServer::testServerValue(const QString &key) const
{
    // A key the file lacks gives an empty string, not an exception.
    return QSettings(settingsFile(Primary), QSettings::IniFormat).value(QStringLiteral("TestServer/") + key).toString();
}

QString TestPostgresServer::log(Server server) const
{
    const QSettings state(settingsFile(server), QSettings::IniFormat);
    QFile file(state.value(QStringLiteral("TestServer/Log")).toString());
    if (!file.open(QIODevice::ReadOnly))
        throw HostFamilyError(
            QStringLiteral("Could not read the test server's log %1: %2").arg(file.fileName(), file.errorString()));
    return QString::fromUtf8(file.readAll());
}

void TestPostgresServer::stop(Server server, StopMode mode) const
{
    control({QStringLiteral("stop"), QString::fromLatin1(serverName(server)),
             mode == Fast ? QStringLiteral("fast") : QStringLiteral("immediate")});
}

void TestPostgresServer::start(Server server) const
{
    control({QStringLiteral("start"), QString::fromLatin1(serverName(server))});
}

void TestPostgresServer::waitForStandby() const
{
    // The servers commit asynchronously (synchronous_commit = off): the
    // primary's write position may still lie before the last commit, and the
    // standby only ever gets what the primary has flushed. A transaction that
    // writes, committed here with synchronous_commit on, flushes the WAL up to
    // its commit, and so every commit before it. (One that only takes an xid
    // writes nothing before its commit record, which PostgreSQL then commits
    // asynchronously all the same.)
    DatabaseConnection primary(maintenanceSettings(Primary));
    execute(primary, QStringLiteral("set synchronous_commit = on"));
    // Outside an explicit transaction the statement commits by itself, before the next query runs.
    // The table is temporary and goes with this session, so a later call can use the same name
    // again.
    execute(primary, QStringLiteral("create temporary table varn_standby_mark ()"));
    // Read after that commit, so the position covers it and every commit before it.
    const QString flushed = valueOf(primary, QStringLiteral("select pg_current_wal_flush_lsn()::text")).toString();
    DatabaseConnection standby(maintenanceSettings(Standby));
    // Compared as pg_lsn, not as text: 0/9000000 lies before 0/10000000, but as text it would sort
    // after it and end the wait too early.
    const QString caughtUp = QStringLiteral("select pg_last_wal_replay_lsn() >= '%1'::pg_lsn").arg(flushed);
    const QDeadlineTimer deadline(30000);
    // The position is asked for before the deadline is looked at, so a standby that is already
    // level passes at once. A server that has not been in recovery answers null, which reads as
    // false and runs into the deadline.
    while (!valueOf(standby, caughtUp).toBool()) {
        if (deadline.hasExpired())
            throw HostFamilyError(QStringLiteral("The test standby did not replay the primary's WAL up to %1 in 30 s").arg(flushed));
        QThread::msleep(20);
    }
}

// Puts the state folder between the action and the rest: {stop, primary, fast} runs the script
// with stop, the folder, primary, fast. It blocks until the script ends, at most 120 seconds.
void TestPostgresServer::control(const QStringList &arguments) const
{
    QProcess process;
    // With stderr merged into stdout, the readAll() in the error message holds both.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("bash"),
                  QStringList{QStringLiteral(VARN_TEST_POSTGRES_SCRIPT), arguments.first(), m_state} + arguments.mid(1));
    // waitForFinished() is also false when bash could not be started, so that case throws here as
    // well.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw HostFamilyError(QStringLiteral("Could not %1 the test PostgreSQL server: %2")
                                  .arg(arguments.join(u' '), QString::fromUtf8(process.readAll())));
}
