// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "TestDatabase.h"

#include "DatabaseConnection.h"
#include "HostFamilyError.h"
#include "HostSettings.h"
#include "SampleDatabase.h"
#include "TestPostgresServer.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <optional>

using namespace varn::hostfamily;

// Makes a test database afresh on SQLite or PostgreSQL and describes it in the form of host
// settings. The backend is fixed at construction: the object either holds a server or does not,
// and later steps branch on that. Creating a database first replaces what is there, then goes on
// through a settings file newly written into the folder, so tests reach it by the same kind of
// file a host reads.
class TestDatabase::Private
{
public:
    std::optional<TestPostgresServer> server; // none for SQLite
    QString name;
    QDir folder;

    bool onServer() const { return server.has_value(); }

    void recreate() const
    {
        if (!onServer()) {
            const QString path = folder.filePath(name + QStringLiteral(".sqlite"));
            if (QFile::exists(path) && !QFile::remove(path))
                throw HostFamilyError(QStringLiteral("Could not remove the old test database %1").arg(path));
            // An empty file is an empty SQLite database; a connection makes none.
            QFile file(path);
            // Opening for writing creates the file with no content, and the QFile closes it on
            // return.
            if (!file.open(QIODevice::WriteOnly))
                throw HostFamilyError(QStringLiteral("Could not make the test database %1: %2").arg(path, file.errorString()));
            return;
        }
        // The session is on the maintenance database because PostgreSQL cannot drop the database a
        // session is connected to.
        DatabaseConnection maintenance(server->maintenanceSettings());
        QSqlQuery query(maintenance.database());
        // Each statement is sent on its own, since neither may run inside a transaction block.
        // FORCE ends sessions still open on the old database, which would otherwise make the drop
        // fail.
        for (const QString &statement :
             {QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)"), QStringLiteral("CREATE DATABASE \"%1\"")}) {
            if (!query.exec(statement.arg(name)))
                throw HostFamilyError(QStringLiteral("Could not make the test database %1: %2")
                                          .arg(name, DatabaseConnection::errorText(query.lastError())));
        }
    }
};

QStringList TestDatabase::backends()
{
    return {QStringLiteral("sqlite"), QStringLiteral("postgresql")};
}

TestDatabase::TestDatabase(const QString &backend, const QString &name, const QString &folder)
    : d(std::make_unique<Private>())
{
    // Any other backend name leaves the server unset and so means SQLite.
    if (backend == QLatin1String("postgresql"))
        d->server = TestPostgresServer::single();
    d->name = name;
    d->folder.setPath(folder);
}

TestDatabase::TestDatabase(const TestPostgresServer &server, const QString &name, const QString &folder)
    : d(std::make_unique<Private>())
{
    d->server = server;
    d->name = name;
    d->folder.setPath(folder);
}

TestDatabase::~TestDatabase() = default;

QByteArray TestDatabase::settingsSection() const
{
    if (d->onServer())
        return d->server->databaseSection(d->name);
    return "[Database]\nDriver=QSQLITE\nName=" + d->folder.filePath(d->name + QStringLiteral(".sqlite")).toUtf8() + "\n";
}

QString TestDatabase::writeHostConfig(const QString &folder, const QByteArray &content)
{
    static int configCount = 0;
    // The count is shared by all folders and objects; the first file is host-1.conf.
    QFile file(QDir(folder).filePath(QStringLiteral("host-%1.conf").arg(++configCount)));
    // The flush brings out a buffered write's error here, before a path to an incomplete file is
    // returned.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.flush())
        throw HostFamilyError(QStringLiteral("Could not write %1: %2").arg(file.fileName(), file.errorString()));
    return file.fileName();
}

HostSettings TestDatabase::settings() const
{
    return HostSettings(writeHostConfig(d->folder.path(), settingsSection()));
}

void TestDatabase::createEmpty() const
{
    d->recreate();
    DatabaseConnection(settings()).database();
}

void TestDatabase::createSample() const
{
    d->recreate();
    SampleDatabase::seed(settings());
}
