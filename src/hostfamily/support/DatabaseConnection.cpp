#include "DatabaseConnection.h"

#include "HostSettings.h"
#include "core/Exception.h"

#include <QSqlError>
#include <QStringList>

using varn::platform::Exception;

namespace varn::hostfamily {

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
        if (settings.databasePort() >= 0)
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
    db.setHostName(d->settings.databaseHost());
    db.setPort(d->settings.databasePort());
    db.setUserName(d->settings.databaseUser());
    db.setConnectOptions(d->settings.databaseConnectOptions());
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
