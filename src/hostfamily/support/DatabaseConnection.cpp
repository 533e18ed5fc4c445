#include "DatabaseConnection.h"

#include "HostSettings.h"
#include "core/Exception.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QStringList>

using varn::platform::Exception;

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
        throw Exception(QStringLiteral("Could not open the database %1: %2").arg(d->description(), errorText(db.lastError())));
    return db;
}

void DatabaseConnection::close()
{
    if (QSqlDatabase::contains(d->name))
        QSqlDatabase::database(d->name, false).close();
}

QString DatabaseConnection::errorText(const QSqlError &error)
{
    return error.text().simplified();
}

} // namespace varn::hostfamily
