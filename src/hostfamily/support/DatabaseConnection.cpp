// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "DatabaseConnection.h"

#include "ConnectOptions.h"
#include "DataCtrlLog.h"
#include "HostFamilyError.h"
#include "HostSettings.h"
#include "LoadedLibpq.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringList>
#include <QVariant>

#include <cerrno>
#include <cstring>

namespace varn::hostfamily {

namespace {

const QString postgresDriver = QStringLiteral("QPSQL");
const QString sqliteDriver = QStringLiteral("QSQLITE");

// What libpq is given unless the settings, the environment or a service file
// say otherwise. connect_timeout: long enough for a server across a busy
// network, short enough that one that does not answer costs a pick only
// seconds (libpq waits this long for each server of the list).
// tcp_user_timeout: a connection whose data the server has not acknowledged
// for 3 s is dead, so a silent partition (a cut cable, a server without
// power) is noticed in seconds, not after TCP's own 15 minutes, also while
// connecting. The keepalives probe a connection that has carried nothing
// for 3 s once a second, so one that dies idle or while the server works on
// a query is noticed after some 4 s. With the repeat on the next server of
// the list, a pick answers within 10 s of a partition.
struct DefaultOption
{
    const char *keyword;
    int value;
    const char *environment; // the variable of libpq's that gives it, if any
};
const DefaultOption defaultOptions[] = {
    {"connect_timeout", 5, "PGCONNECT_TIMEOUT"}, {"tcp_user_timeout", 3000, nullptr}, {"keepalives_idle", 3, nullptr},
    {"keepalives_interval", 1, nullptr},         {"keepalives_count", 3, nullptr},
};

// QPSQL hands libpq the host, database and user, and then these options:
// the port or ports (a list does not fit QSqlDatabase::setPort), the
// defaults the settings do not give, unless a service file may give them,
// and the settings' own options.
QString postgresOptions(const HostSettings &settings)
{
    QStringList options;
    const QString port = settings.databasePort();
    if (!port.isEmpty())
        options.append(QStringLiteral("port=") + port);
    const QString given = settings.databaseConnectOptions();
    const ConnectOptions givenOptions(given);
    const bool service = givenOptions.names(QStringLiteral("service")) || qEnvironmentVariableIsSet("PGSERVICE");
    for (const DefaultOption &option : defaultOptions) {
        const QString keyword = QString::fromLatin1(option.keyword);
        if (!service && !givenOptions.names(keyword) && !(option.environment && qEnvironmentVariableIsSet(option.environment)))
            options.append(QStringLiteral("%1=%2").arg(keyword).arg(option.value));
    }
    if (!given.isEmpty())
        options.append(given);
    return options.join(u';');
}

// How many servers' causes a failure message gives; the log has them all.
const qsizetype causesShown = 3;

// libpq's message on a connection that failed names each server tried on a
// line of its own, with hints on indented lines after it. The first few,
// then how many more failed.
QString boundedCauses(const QString &driverMessage)
{
    QStringList causes;
    for (const QString &line : driverMessage.split(u'\n', Qt::SkipEmptyParts)) {
        if (causes.isEmpty() || !line.front().isSpace())
            causes.append(line);
        else
            causes.last() += u'\n' + line;
    }
    if (causes.size() <= causesShown)
        return driverMessage;
    return QStringLiteral("%1\n(and %2 more servers failed; the log of varn.hostfamily.datactrl has every cause)")
        .arg(causes.first(causesShown).join(u'\n'))
        .arg(causes.size() - causesShown);
}

// The host setting as a message names it: a long list by its first hosts.
QString describedHosts(const QString &hosts)
{
    const QStringList list = hosts.split(u',');
    if (list.size() <= causesShown)
        return hosts;
    return QStringLiteral("%1 and %2 more").arg(list.first(causesShown).join(u','), QString::number(list.size() - causesShown));
}

// Whether a failure to connect says that a server refused or reset the
// connection: nobody listens at its address or socket, or it closed the
// connection while it started, as while the server or a pooler in front of
// it restarts. libpq words these with the system's own texts, in the
// process's language.
bool namesRefusalOrReset(const QString &driverMessage)
{
    for (const int error : {ECONNREFUSED, ECONNRESET, EPIPE, ENOENT}) {
        if (driverMessage.contains(QString::fromLocal8Bit(strerror(error))))
            return true;
    }
    return driverMessage.contains(QLatin1String("server closed the connection unexpectedly"));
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
            parts.append(QStringLiteral("host %1").arg(describedHosts(settings.databaseHost())));
        if (!settings.databasePort().isEmpty())
            parts.append(QStringLiteral("port %1").arg(settings.databasePort()));
        if (!settings.databaseUser().isEmpty())
            parts.append(QStringLiteral("user %1").arg(settings.databaseUser()));
        return QStringLiteral("\"%1\" (%2)").arg(settings.databaseName(), parts.join(QStringLiteral(", ")));
    }

    // SQLite would make a missing file an empty database, and a mistyped
    // name a database of its own.
    QString missingFileReason() const
    {
        QString reason = QStringLiteral("the file does not exist");
        if (settings.usesSampleDatabase())
            reason += QStringLiteral(" (the sample database is made there by varn-host on its first start, or by "
                                     "varn-host --seed-database)");
        return reason;
    }

    HostSettings settings;
    QString name;
    bool refused = false;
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
    d->refused = false;
    if (d->settings.databaseDriver() == sqliteDriver && !QFileInfo::exists(d->settings.databaseName()))
        throw HostFamilyError(QStringLiteral("Could not open the database %1: %2").arg(d->description(), d->missingFileReason()));
    if (db.open())
        return db;
    const QSqlError error = db.lastError();
    d->refused = namesRefusalOrReset(error.databaseText());
    const QString bounded = boundedCauses(error.databaseText());
    if (bounded != error.databaseText())
        qCWarning(dataCtrlLog, "Could not open the database %s: %s", qUtf8Printable(d->description()),
                  qUtf8Printable(errorText(error)));
    const QSqlError shown(error.driverText(), bounded, error.type(), error.nativeErrorCode());
    throw HostFamilyError(QStringLiteral("Could not open the database %1: %2").arg(d->description(), errorText(shown)));
}

bool DatabaseConnection::refusedOrReset() const
{
    return d->refused;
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
    return LoadedLibpq::connectionBroken(connection);
}

QString DatabaseConnection::errorText(const QSqlError &error)
{
    return error.text().simplified();
}

} // namespace varn::hostfamily
