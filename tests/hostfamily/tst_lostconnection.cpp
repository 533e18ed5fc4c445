// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Whether a connection went away before a failed query's result came: the
// server ended the session, or the socket broke and only libpq, reached at
// run time in the libpq the QPSQL driver loaded, can tell.
#include "DatabaseConnection.h"
#include "HostSettings.h"
#include "TestDatabase.h"
#include "TestPostgresServer.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <libpq-fe.h>
#include <sys/socket.h>

using varn::hostfamily::DatabaseConnection;

namespace {

enum class Failure { OwnResult, SessionEnded, SocketBroken };

} // namespace

Q_DECLARE_METATYPE(Failure)

class TestLostConnection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void postgresql_data();
    void postgresql();
    void sqliteIsNeverLost();
};

void TestLostConnection::postgresql_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<bool>("lost");

    QTest::newRow("its result came") << Failure::OwnResult << false;
    QTest::newRow("the server ended the session") << Failure::SessionEnded << true;
    QTest::newRow("the socket broke") << Failure::SocketBroken << true;
}

void TestLostConnection::postgresql()
{
    QFETCH(Failure, failure);
    QFETCH(bool, lost);

    DatabaseConnection connection(TestPostgresServer::single().maintenanceSettings());
    QSqlDatabase db;
    QVERIFY_THROWS_NO_EXCEPTION(db = connection.database());
    QSqlQuery query(db);
    QString sql = QStringLiteral("select 1 / 0");
    switch (failure) {
    case Failure::OwnResult:
        break;
    case Failure::SessionEnded:
        sql = QStringLiteral("select pg_terminate_backend(pg_backend_pid())");
        break;
    case Failure::SocketBroken: {
        // Gone without a word from the server: no state, only libpq knows.
        PGconn *handle = *static_cast<PGconn *const *>(db.driver()->handle().constData());
        QCOMPARE(shutdown(PQsocket(handle), SHUT_RDWR), 0);
        sql = QStringLiteral("select 1");
        break;
    }
    }
    QVERIFY(!query.exec(sql));
    const QSqlError error = query.lastError();
    QCOMPARE(error.nativeErrorCode().isEmpty(), failure == Failure::SocketBroken);
    QCOMPARE(connection.lostBeforeResult(error), lost);
}

void TestLostConnection::sqliteIsNeverLost()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const TestDatabase database(QStringLiteral("sqlite"), QStringLiteral("lost"), folder.path());
    QVERIFY_THROWS_NO_EXCEPTION(database.createEmpty());
    DatabaseConnection connection(database.settings());
    QSqlDatabase db;
    QVERIFY_THROWS_NO_EXCEPTION(db = connection.database());
    QSqlQuery query(db);
    QVERIFY(!query.exec(QStringLiteral("select * from no_such_table")));
    QVERIFY(!connection.lostBeforeResult(query.lastError()));
}

QTEST_MAIN(TestLostConnection)
#include "tst_lostconnection.moc"
