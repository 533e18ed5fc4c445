// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "ExpectedQuery.h"
#include "LoggedMessages.h"
#include "PacketRows.h"
#include "ServiceModule.h"
#include "TestDatabase.h"
#include "TestPostgresServer.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace {

const QString databaseName = QStringLiteral("varn_partition");
// A table of the test's own in the session's namespace.
const QByteArray dropTable = "varn_partition";

// Runs nft with the rules on its standard input; empty on success, else why not.
QString nft(const QByteArray &rules)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("nft"), {QStringLiteral("-f"), QStringLiteral("-")});
    process.write(rules);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("nft failed: ") + QString::fromUtf8(process.readAll());
    return {};
}

} // namespace

// A primary and a streaming standby reached over TCP, as a hospital's
// workstations reach them, inside a network namespace that
// partition-session.sh makes for the run. The primary's packets are then
// dropped, both ways, as a cut cable or a server without power drops them:
// no reset, no end of stream. The settings give nothing but the servers.
class TestPartition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void standbyAnswersSoonAfterAPartition();

private:
    QString m_primary = qEnvironmentVariable("VARN_PARTITION_PRIMARY");
    QString m_standby = qEnvironmentVariable("VARN_PARTITION_STANDBY");
    std::optional<TestPostgresServer> m_servers;
    ServiceModule m_module;
    QTemporaryDir m_dir;
};

void TestPartition::initTestCase()
{
    if (!qEnvironmentVariableIsSet("VARN_PARTITION_STATE"))
        QSKIP("Runs inside the network namespace of partition-session.sh, as ctest runs it");
    m_servers = TestPostgresServer::at(qEnvironmentVariable("VARN_PARTITION_STATE"));
    const QString error = m_module.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(m_dir.isValid());
    QVERIFY_THROWS_NO_EXCEPTION(TestDatabase(*m_servers, databaseName, m_dir.path()).createSample());
    QVERIFY_THROWS_NO_EXCEPTION(m_servers->waitForStandby());
}

void TestPartition::cleanup()
{
    nft("delete table inet " + dropTable + "\n");
    qunsetenv("VARN_HOST_CONFIG");
}

void TestPartition::standbyAnswersSoonAfterAPartition()
{
    const QByteArray settings = "[Database]\nDriver=QPSQL\nHost=" + m_primary.toUtf8() + "," + m_standby.toUtf8()
                                + "\nPort=5432\nUser=varn\nName=" + databaseName.toUtf8() + "\n";
    qputenv("VARN_HOST_CONFIG", TestDatabase::writeHostConfig(m_dir.path(), settings).toUtf8());
    auto dataCtrl = m_module.create(QStringLiteral("Varn.DataCtrl"));
    const auto pick = [&] {
        return PacketRows::from(ServiceModule::call(dataCtrl.get(), "OpenSQL", {expectedPickerQuery(1)}))
            .column(QStringLiteral("ExamName"));
    };
    const auto answeringServer = [&] {
        const QString sql = QStringLiteral("select host(inet_server_addr()) as server");
        return PacketRows::from(ServiceModule::call(dataCtrl.get(), "OpenSQL", {sql})).column(QStringLiteral("server")).value(0);
    };
    const QStringList items = pick();
    QCOMPARE(items.size(), 61);
    QCOMPARE(answeringServer(), m_primary);

    const QString partitioned = nft("table inet " + dropTable
                                    + " {\n  chain input {\n    type filter hook input priority 0;\n"
                                      "    ip saddr "
                                    + m_primary.toUtf8() + " drop\n    ip daddr " + m_primary.toUtf8() + " drop\n  }\n}\n");
    QVERIFY2(partitioned.isEmpty(), qPrintable(partitioned));
    const LoggedMessages logged;
    QElapsedTimer waited;
    waited.start();
    QStringList afterPartition;
    QVERIFY_THROWS_NO_EXCEPTION(afterPartition = pick());
    const qint64 ms = waited.elapsed();
    qInfo("The standby answered %lld ms after the partition", ms);

    QCOMPARE(afterPartition, items);
    QVERIFY2(ms < 10000, qPrintable(QString::number(ms)));
    QCOMPARE(answeringServer(), m_standby);
    // The kept connection ended by tcp_user_timeout, not by the server.
    QVERIFY2(logged.contain(QStringLiteral("the result came (The query failed: could not receive data from server: %1")
                                .arg(QString::fromLocal8Bit(strerror(ETIMEDOUT)))),
             qPrintable(logged.all().join(u'\n')));
}

QTEST_GUILESS_MAIN(TestPartition)
#include "tst_partition.moc"
