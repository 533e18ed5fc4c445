#include "DatabaseConnection.h"

#include "HostSettings.h"
#include "core/Exception.h"

#include <QSqlError>

#include <atomic>

class DatabaseConnection::Private
{
public:
    explicit Private(const HostSettings &settings)
        : settings(settings)
    {
        static std::atomic<quint64> connectionCount{0};
        name = QStringLiteral("varn-hostfamily-%1").arg(++connectionCount);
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
        throw Exception(QStringLiteral("Could not open the database \"%1\" (%2): %3")
                            .arg(d->settings.databaseName(), d->settings.databaseDriver(), db.lastError().text()));
    return db;
}
