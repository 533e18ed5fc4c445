#include "SampleDatabase.h"

#include "DatabaseConnection.h"
#include "HostSettings.h"
#include "SqlScript.h"
#include "core/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using varn::platform::Exception;

namespace varn::hostfamily {

namespace {

QStringList scriptStatements(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Could not read the built-in script %1: %2").arg(resource, file.errorString()));
    return SqlScript::statements(QString::fromUtf8(file.readAll()));
}

QString failure(const QString &what, const QSqlError &error)
{
    return QStringLiteral("Could not seed the sample database: %1: %2").arg(what, DatabaseConnection::errorText(error));
}

} // namespace

bool SampleDatabase::seedIfMissing(const HostSettings &settings)
{
    const QString path = settings.databaseName();
    if (settings.databaseDriver() != QLatin1String("QSQLITE") || QFileInfo::exists(path))
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    try {
        seed(settings);
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    return true;
}

void SampleDatabase::seed(const HostSettings &settings)
{
    DatabaseConnection connection(settings);
    QSqlDatabase db = connection.database();
    seed(db);
}

void SampleDatabase::seed(QSqlDatabase &db)
{
    const QStringList statements = scriptStatements(QStringLiteral(":/varn/sampledb/schema.sql"))
        + scriptStatements(QStringLiteral(":/varn/sampledb/seed.sql"));
    if (!db.transaction())
        throw Exception(failure(QStringLiteral("could not start a transaction"), db.lastError()));
    QSqlQuery query(db);
    for (const QString &statement : statements) {
        if (!query.exec(statement)) {
            const QSqlError error = query.lastError();
            db.rollback();
            throw Exception(failure(QStringLiteral("the statement \"%1\" failed").arg(statement.left(80)), error));
        }
    }
    if (!db.commit())
        throw Exception(failure(QStringLiteral("could not commit"), db.lastError()));
}

} // namespace varn::hostfamily
