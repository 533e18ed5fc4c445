// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "SampleDatabase.h"

#include "DatabaseConnection.h"
#include "HostFamilyError.h"
#include "HostSettings.h"
#include "SqlScript.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <filesystem>
#include <system_error>

namespace varn::hostfamily {

namespace {

// Fills a database with the sample tables by running two SQL scripts from the Qt resources inside
// one transaction. seedIfMissing() decides from the settings and the file's absence, then hands
// over to seed(settings). That one makes the SQLite file where needed, connects, looks for the
// tables and leaves the SQL to seed(db). A failure travels up as an exception, and seed(settings)
// removes a file it has just made before passing it on.
QStringList scriptStatements(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw HostFamilyError(QStringLiteral("Could not read the built-in script %1: %2").arg(resource, file.errorString()));
    return SqlScript::statements(QString::fromUtf8(file.readAll()));
}

QString failure(const QSqlDatabase &db, const QString &what, const QSqlError &error)
{
    return QStringLiteral("Could not seed the sample database \"%1\": %2: %3")
        .arg(db.databaseName(), what, DatabaseConnection::errorText(error));
}

bool isSqlite(const HostSettings &settings)
{
    return settings.databaseDriver() == QLatin1String("QSQLITE");
}

// A new SQLite database: its folder and an empty file, which SQLite takes for
// an empty database (a connection never makes one).
void createFile(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    std::error_code error;
    // A folder that exists already gives false but no error, so the error code is tested and not
    // the return value.
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (error) {
        throw HostFamilyError(QStringLiteral("Could not create the folder %1 for the database \"%2\": %3")
                                  .arg(folder, path, QString::fromLocal8Bit(error.message())));
    }
    QFile file(path);
    // NewOnly refuses a file that has appeared since the caller looked, so another process's
    // database is not truncated.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw HostFamilyError(QStringLiteral("Could not create the database \"%1\": %2").arg(path, file.errorString()));
}

// Both tables of the sample, whatever case the database folds their names to.
bool hasSampleTables(const QSqlDatabase &db)
{
    const QStringList tables = db.tables();
    const auto has = [&tables](const QString &name) { return tables.contains(name, Qt::CaseInsensitive); };
    return has(QStringLiteral("Lis_InstOrder")) && has(QStringLiteral("Ris_OrderToItem"));
}

} // namespace

bool SampleDatabase::seedIfMissing(const HostSettings &settings)
{
    if (!settings.usesSampleDatabase() || !isSqlite(settings) || QFileInfo::exists(settings.databaseName()))
        return false;
    return seed(settings);
}

bool SampleDatabase::seed(const HostSettings &settings)
{
    const QString path = settings.databaseName();
    // Noted before createFile(), after which the file exists in either case; the handler below
    // needs to know whose file it is.
    const bool newFile = isSqlite(settings) && !QFileInfo::exists(path);
    // Outside the try block: when this throws, the handler does not run and cannot remove a file
    // that somebody else made.
    if (newFile)
        createFile(path);
    try {
        DatabaseConnection connection(settings);
        QSqlDatabase db = connection.database();
        if (hasSampleTables(db))
            return false;
        seed(db);
        return true;
    } catch (...) {
        // The connection is local to the try block, so it is gone before its file is removed. A
        // folder made for the file stays.
        if (newFile)
            QFile::remove(path);
        throw;
    }
}

void SampleDatabase::seed(QSqlDatabase &db)
{
    // Schema first, as the rows need their tables. Both scripts are read before the transaction
    // starts, so an unreadable one leaves none open.
    const QStringList statements = scriptStatements(QStringLiteral(":/varn/sampledb/schema.sql"))
                                   + scriptStatements(QStringLiteral(":/varn/sampledb/seed.sql"));
    if (!db.transaction())
        throw HostFamilyError(failure(db, QStringLiteral("could not start a transaction"), db.lastError()));
    QSqlQuery query(db);
    for (const QString &statement : statements) {
        if (!query.exec(statement)) {
            const QSqlError error = query.lastError();
            db.rollback();
            throw HostFamilyError(
                failure(db, QStringLiteral("the statement \"%1\" failed").arg(statement.simplified().left(80)), error));
        }
    }
    if (!db.commit())
        throw HostFamilyError(failure(db, QStringLiteral("could not commit"), db.lastError()));
}

} // namespace varn::hostfamily
