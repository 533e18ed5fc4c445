// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "ExpectedQuery.h"
#include "LoggedMessages.h"
#include "PacketRows.h"
#include "ServiceModule.h"
#include "TestDatabase.h"
#include "TestPostgresServer.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// initTestCase creates the sample under this name and useServers writes the same name into the
// settings, so both have to go on using this constant.
const QString databaseName = QStringLiteral("varn_failover");

// How a workstation sees a pick: the items in order, with their order numbers.
struct Pick
{
    // pick fills both lists from the same reply, so an index in one list belongs to the same row
    // as that index in the other.
    QStringList names;
    QStringList orderNumbers;
    // Equality compares both lists item by item, so the same rows in another order count as a
    // different pick.
    bool operator==(const Pick &other) const = default;
};

} // namespace

// Varn.DataCtrl of the provider module on a primary and a streaming standby
// of it, both named in the host settings as libpq names several servers, the
// way a hospital's workstations reach a replicated database.
class TestFailover : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void sessionAttributesChooseTheServer_data();
    void sessionAttributesChooseTheServer();
    void picksGoOnThroughAFailover();

private:
    // The options are appended to the [Database] section as they stand, so they must be whole
    // lines, each with its own line break.
    void useServers(const QByteArray &options = QByteArray());
    std::unique_ptr<QObject> workstation() const;
    static Pick pick(QObject *dataCtrl, int instId);
    // The socket folder of the server that answers on the service's connection.
    static QString answeringServer(QObject *dataCtrl);

    // One pair of servers serves every test function, so a server stopped in one function stays
    // stopped until something starts it again.
    TestPostgresServer m_servers = TestPostgresServer::withStandby();
    ServiceModule m_module;
    QTemporaryDir m_dir;
};

void TestFailover::initTestCase()
{
    const QString error = m_module.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(m_dir.isValid());
    // The sample has to exist before the wait below. Without that wait, a pick answered by the
    // standby could run before the rows have been replicated.
    QVERIFY_THROWS_NO_EXCEPTION(TestDatabase(m_servers, databaseName, m_dir.path()).createSample());
    QVERIFY_THROWS_NO_EXCEPTION(m_servers.waitForStandby());
}

void TestFailover::cleanup()
{
    // Runs after each function and each data row, so the settings of one row do not reach the
    // next.
    qunsetenv("VARN_HOST_CONFIG");
}

// Both servers run again, as the fixture started them.
void TestFailover::cleanupTestCase()
{
    // picksGoOnThroughAFailover ends with both servers stopped, hence the two starts here.
    QVERIFY_THROWS_NO_EXCEPTION(m_servers.start(TestPostgresServer::Primary));
    QVERIFY_THROWS_NO_EXCEPTION(m_servers.start(TestPostgresServer::Standby));
}

void TestFailover::useServers(const QByteArray &options)
{
    // libpq tries the hosts in the order listed, so the primary answers unless
    // target_session_attrs rules it out.
    const QString hosts = m_servers.socketFolder(TestPostgresServer::Primary) + u','
                          + m_servers.socketFolder(TestPostgresServer::Standby);
    // The single port holds for both sockets, since libpq applies one port to all hosts of a list.
    const QByteArray settings = "[Database]\nDriver=QPSQL\nHost=" + hosts.toUtf8()
                                + "\nPort=5432\nUser=varn\nName=" + databaseName.toUtf8() + "\n" + options;
    qputenv("VARN_HOST_CONFIG", TestDatabase::writeHostConfig(m_dir.path(), settings).toUtf8());
}

std::unique_ptr<QObject> TestFailover::workstation() const
{
    // Each call makes a new object that the caller owns; the failover test relies on this for its
    // second workstation.
    return m_module.create(QStringLiteral("Varn.DataCtrl"));
}

Pick TestFailover::pick(QObject *dataCtrl, int instId)
{
    const PacketRows rows = PacketRows::from(ServiceModule::call(dataCtrl, "OpenSQL", {expectedPickerQuery(instId)}));
    return {rows.column(QStringLiteral("ExamName")), rows.column(QStringLiteral("OrderNo"))};
}

QString TestFailover::answeringServer(QObject *dataCtrl)
{
    // The two servers have different socket folders, so this setting tells which one answered. The
    // query goes through the same dataCtrl as the picks, and a reply without rows gives an empty
    // string.
    const QString sql = QStringLiteral("select current_setting('unix_socket_directories') as server");
    return PacketRows::from(ServiceModule::call(dataCtrl, "OpenSQL", {sql})).column(QStringLiteral("server")).value(0);
}

// target_session_attrs reaches libpq as the settings give it.
void TestFailover::sessionAttributesChooseTheServer_data()
{
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<int>("server");
    // The server is stored as an int and cast back to the enum in the test.
    QTest::newRow("none: the first of the list") << QByteArray() << int(TestPostgresServer::Primary);
    QTest::newRow("any") << QByteArray("ConnectOptions=target_session_attrs=any\n") << int(TestPostgresServer::Primary);
    QTest::newRow("read-write") << QByteArray("ConnectOptions=target_session_attrs=read-write\n")
                                << int(TestPostgresServer::Primary);
    // A standby accepts only read-only sessions, so libpq passes over the primary although it is
    // listed first.
    QTest::newRow("read-only") << QByteArray("ConnectOptions=target_session_attrs=read-only\n") << int(TestPostgresServer::Standby);
    QTest::newRow("prefer-standby, quoted, with a timeout")
        << QByteArray("ConnectOptions=\"target_session_attrs=prefer-standby;connect_timeout=3\"\n")
        << int(TestPostgresServer::Standby);
}

void TestFailover::sessionAttributesChooseTheServer()
{
    QFETCH(QByteArray, options);
    QFETCH(int, server);
    useServers(options);
    auto dataCtrl = workstation();

    // The count is the same for every row, so the standby must hold the full sample too.
    QCOMPARE(pick(dataCtrl.get(), 1).names.size(), 61);
    QCOMPARE(answeringServer(dataCtrl.get()), m_servers.socketFolder(TestPostgresServer::Server(server)));
}

// The primary crashes between two picks of one workstation, comes back, and
// at last both servers are down.
void TestFailover::picksGoOnThroughAFailover()
{
    const QString primary = m_servers.socketFolder(TestPostgresServer::Primary);
    const QString standby = m_servers.socketFolder(TestPostgresServer::Standby);
    useServers();
    auto dataCtrl = workstation();
    QElapsedTimer first;
    first.start();
    // This pick opens the connection and is the reference that the pick after the crash must
    // equal.
    const Pick biochemistry = pick(dataCtrl.get(), 1);
    qInfo("The first pick, connecting, took %lld ms", first.elapsed());
    QCOMPARE(biochemistry.names.size(), 61);
    QCOMPARE(answeringServer(dataCtrl.get()), primary);

    // An immediate stop skips the orderly shutdown, so dataCtrl is left holding a connection that
    // has died.
    QVERIFY_THROWS_NO_EXCEPTION(m_servers.stop(TestPostgresServer::Primary, TestPostgresServer::Immediate));
    QElapsedTimer failover;
    failover.start();
    Pick afterCrash;
    // The same object is used again, with no step by the test to reconnect it; the pick itself has
    // to get through to the other server.
    QVERIFY_THROWS_NO_EXCEPTION(afterCrash = pick(dataCtrl.get(), 1));
    const qint64 failoverMs = failover.elapsed();
    qInfo("The pick after the primary's crash took %lld ms", failoverMs);
    QCOMPARE(afterCrash, biochemistry);
    QVERIFY2(failoverMs < 5000, qPrintable(QString::number(failoverMs)));
    QCOMPARE(answeringServer(dataCtrl.get()), standby);
    QVERIFY(m_servers.log(TestPostgresServer::Standby).contains(expectedPickerQuery(1)));

    const Pick haematology = pick(dataCtrl.get(), 2);
    QCOMPARE(haematology.names.size(), 31);
    QCOMPARE(haematology.names.first(), QStringLiteral("白细胞计数"));

    QVERIFY_THROWS_NO_EXCEPTION(m_servers.start(TestPostgresServer::Primary));
    QCOMPARE(pick(dataCtrl.get(), 6).names.size(), 241);
    // The new workstation has no earlier connection, so it goes through the host list from the
    // start and reaches the restarted primary.
    auto newcomer = workstation();
    QCOMPARE(pick(newcomer.get(), 7).names.size(), 37);
    QCOMPARE(answeringServer(newcomer.get()), primary);

    QVERIFY_THROWS_NO_EXCEPTION(m_servers.stop(TestPostgresServer::Primary, TestPostgresServer::Immediate));
    QVERIFY_THROWS_NO_EXCEPTION(m_servers.stop(TestPostgresServer::Standby, TestPostgresServer::Immediate));
    QElapsedTimer bothDown;
    bothDown.start();
    QString message;
    {
        // The log is captured around this one call only, so the message about connecting again
        // must come from the pick that fails.
        const LoggedMessages logged;
        message = ServiceModule::failureOf([&] { pick(dataCtrl.get(), 1); });
        // Refused, as while a server restarts: asked again for some two seconds.
        QVERIFY(logged.contain(QStringLiteral("Connecting again in ")));
    }
    qInfo("The failure with both servers down came after %lld ms", bothDown.elapsed());

    // The final message has to name both sockets, which shows that neither server was left out of
    // the attempt.
    for (const QString &server : {primary, standby}) {
        const QString tried = QStringLiteral("connection to server on socket \"%1/.s.PGSQL.5432\" failed: ").arg(server);
        QVERIFY2(message.contains(tried), qPrintable(message));
    }
    QVERIFY2(message.contains(QStringLiteral("the connection was lost before the result came")), qPrintable(message));
}

QTEST_MAIN(TestFailover)
#include "tst_failover.moc"
