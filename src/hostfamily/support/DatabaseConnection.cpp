// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "DatabaseConnection.h"

#include "HostFamilyError.h"
#include "HostSettings.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringList>

#include <libpq-fe.h>

namespace varn::hostfamily {

namespace {

const QString postgresDriver = QStringLiteral("QPSQL");

// Long enough for a server across a busy network, short enough that a
// server that does not answer costs a pick only seconds; libpq waits this
// long for each server of the list.
const int defaultConnectTimeout = 5;

bool namesOption(const QString &options, const QString &keyword)
{
    return options.contains(QRegularExpression(QStringLiteral("(^|[\\s;])%1\\s*=").arg(keyword)));
}

// QPSQL hands libpq the host, database and user, and then these options:
// the port or ports (a list does not fit QSqlDatabase::setPort), a
// connect_timeout unless the settings, the environment or a service file
// may give one, and the settings' own options, which come last and so win.
QString postgresOptions(const HostSettings &settings)
{
    QStringList options;
    const QString port = settings.databasePort();
    if (!port.isEmpty())
        options.append(QStringLiteral("port=") + port);
    const QString given = settings.databaseConnectOptions();
    const bool timeoutGiven = namesOption(given, QStringLiteral("connect_timeout")) || qEnvironmentVariableIsSet("PGCONNECT_TIMEOUT");
    const bool service = namesOption(given, QStringLiteral("service")) || qEnvironmentVariableIsSet("PGSERVICE");
    if (!timeoutGiven && !service)
        options.append(QStringLiteral("connect_timeout=%1").arg(defaultConnectTimeout));
    if (!given.isEmpty())
        options.append(given);
    return options.join(u';');
}

} // namespace

class DatabaseConnection::Private
{
public:
    explicit Private(const HostSettings &hostSettings)
        : settings(hostSettings)
        // Unique among the live connections of the process: a counter would
        // not be, because each module linking this class has its own copy.
        , name(QStringLiteral("varn-hostfamily-%1").arg(quintptr(this), 0, 16))
    {
    }

    // The database and, for a server, where and as whom it is reached.
    QString description() const
    {
        QStringList parts{settings.databaseDriver()};
        if (!settings.databaseHost().isEmpty())
            parts.append(QStringLiteral("host %1").arg(settings.databaseHost()));
        if (!settings.databasePort().isEmpty())
            parts.append(QStringLiteral("port %1").arg(settings.databasePort()));
        if (!settings.databaseUser().isEmpty())
            parts.append(QStringLiteral("user %1").arg(settings.databaseUser()));
        return QStringLiteral("\"%1\" (%2)").arg(settings.databaseName(), parts.join(QStringLiteral(", ")));
    }

    HostSettings settings;
    QString name;
};

DatabaseConnection::DatabaseConnection(const HostSettings &settings)
    : d(std::make_unique<Private>(settings))
{
}

DatabaseConnection::~DatabaseConnection()
{
    if (QSqlDatabase::contains(d->name))
        QSqlDatabase::removeDatabase(d->name);
}

QSqlDatabase DatabaseConnection::database()
{
    QSqlDatabase db = QSqlDatabase::contains(d->name) ? QSqlDatabase::database(d->name, false)
                                                       : QSqlDatabase::addDatabase(d->settings.databaseDriver(), d->name);
    if (db.isOpen())
        return db;
    db.setDatabaseName(d->settings.databaseName());
    // QPSQL quotes the host for libpq, commas and all.
    db.setHostName(d->settings.databaseHost());
    db.setUserName(d->settings.databaseUser());
    if (d->settings.databaseDriver() == postgresDriver) {
        db.setConnectOptions(postgresOptions(d->settings));
    } else {
        const QString port = d->settings.databasePort();
        db.setPort(port.isEmpty() ? -1 : port.toInt());
        db.setConnectOptions(d->settings.databaseConnectOptions());
    }
    if (!db.open())
        throw HostFamilyError(QStringLiteral("Could not open the database %1: %2").arg(d->description(), errorText(db.lastError())));
    return db;
}

void DatabaseConnection::close()
{
    if (QSqlDatabase::contains(d->name))
        QSqlDatabase::database(d->name, false).close();
}

bool DatabaseConnection::lostBeforeResult(const QSqlError &error) const
{
    if (!QSqlDatabase::contains(d->name))
        return false;
    const QSqlDatabase db = QSqlDatabase::database(d->name, false);
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // Qt 6 names the type after libpq's struct; older drivers said PGconn*.
    if (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0)
        return false;
    // The server ending the connection says so with 57P01-57P05 or a class
    // 08 state; a broken socket leaves no state, but libpq knows once it has
    // read the end of the stream. Any other state is the query's own result.
    const QString state = error.nativeErrorCode();
    if (state.startsWith(QLatin1String("57P")) || state.startsWith(QLatin1String("08")))
        return true;
    PGconn *connection = *static_cast<PGconn *const *>(handle.constData());
    if (!state.isEmpty() || !connection)
        return false;
    PQconsumeInput(connection);
    return PQstatus(connection) == CONNECTION_BAD;
}

QString DatabaseConnection::errorText(const QSqlError &error)
{
    return error.text().simplified();
}

} // namespace varn::hostfamily
