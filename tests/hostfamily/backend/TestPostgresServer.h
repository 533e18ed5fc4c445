#ifndef VARN_TESTS_TESTPOSTGRESSERVER_H
#define VARN_TESTS_TESTPOSTGRESSERVER_H

#include <QString>

namespace varn::hostfamily {
class HostSettings;
}

// The throw-away PostgreSQL server that the ctest fixture varn_postgres runs
// (postgres-test-server.sh). Failures throw Exception.
class TestPostgresServer
{
public:
    // Settings that reach the server's maintenance database as its superuser;
    // the password comes from the fixture's password file (PGPASSFILE).
    static varn::hostfamily::HostSettings maintenanceSettings();

    // The [Database] lines of a host settings file for the database name on
    // this server.
    static QByteArray databaseSection(const QString &name);

    // Everything the server has logged so far, every statement included.
    static QString log();

    static void stop();
    static void start();

private:
    static QString stateFile(const QString &name);
    static void control(const QString &command);
};

#endif
