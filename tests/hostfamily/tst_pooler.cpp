// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "TestDatabase.h"
#include "TestPooler.h"
#include "TestPostgresServer.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

namespace {

const QString databaseName = QStringLiteral("varn_pooled");
const int workstations = 8;
// Fewer server connections than workstations: each pick borrows one for
// its transaction only.
const int poolSize = 2;
// About what systemd takes between stopping pgbouncer and starting it again.
const int restartGapMs = 500;

// The password of the test server's superuser, as its password file holds it.
QString serverPassword()
{
    QFile file(qEnvironmentVariable("PGPASSFILE"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readLine()).trimmed().section(u':', 4) : QString();
}

} // namespace

// Workstation processes picking through Debian's pgbouncer in transaction
// mode, each keeping its connection between picks, and the pooler restarted
// under them as `systemctl restart` does it.
class TestPooling : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyPickAnswersThroughARestart();

private:
    // Sends every workstation a pick and returns their answers.
    QStringList sendPicks();
    void askForPicks();
    QStringList collectAnswers();

    QTemporaryDir m_dir;
    std::unique_ptr<TestPooler> m_pooler;
    std::vector<std::unique_ptr<QProcess>> m_workstations;
};

void TestPooling::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const TestPostgresServer server = TestPostgresServer::single();
    QVERIFY_THROWS_NO_EXCEPTION(TestDatabase(server, databaseName, m_dir.path()).createSample());
    QVERIFY_THROWS_NO_EXCEPTION(m_pooler = std::make_unique<TestPooler>(server.socketFolder(), databaseName,
                                                                        QStringLiteral("varn"), serverPassword(), poolSize));
    QVERIFY_THROWS_NO_EXCEPTION(m_pooler->start());
}

QStringList TestPooling::sendPicks()
{
    askForPicks();
    return collectAnswers();
}

void TestPooling::askForPicks()
{
    // Written at once: QProcess would otherwise wait for the event loop.
    for (const auto &workstation : m_workstations) {
        workstation->write("pick 1\n");
        workstation->waitForBytesWritten();
    }
}

QStringList TestPooling::collectAnswers()
{
    QStringList answers;
    for (const auto &workstation : m_workstations) {
        const QDeadlineTimer deadline(60000);
        while (!workstation->canReadLine() && workstation->state() == QProcess::Running && !deadline.hasExpired())
            workstation->waitForReadyRead(1000);
        answers.append(workstation->canReadLine()
                           ? QString::fromUtf8(workstation->readLine()).trimmed()
                           : QStringLiteral("no answer: ") + QString::fromUtf8(workstation->readAllStandardError()));
    }
    return answers;
}

void TestPooling::everyPickAnswersThroughARestart()
{
    const QString passwordFile = m_dir.filePath(QStringLiteral("pgpass"));
    QFile pgpass(passwordFile);
    QVERIFY(pgpass.open(QIODevice::WriteOnly));
    pgpass.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    pgpass.write(m_pooler->passwordLine());
    pgpass.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VARN_HOST_CONFIG"),
                       TestDatabase::writeHostConfig(m_dir.path(), m_pooler->databaseSection()));
    environment.insert(QStringLiteral("PGPASSFILE"), passwordFile);
    for (int i = 0; i < workstations; ++i) {
        auto &workstation = m_workstations.emplace_back(std::make_unique<QProcess>());
        workstation->setProcessEnvironment(environment);
        workstation->start(QStringLiteral(VARN_TEST_WORKSTATION));
        QVERIFY2(workstation->waitForStarted(), qPrintable(workstation->errorString()));
    }
    const QStringList allAnswered(workstations, QStringLiteral("ok 61"));
    for (int round = 0; round < 3; ++round)
        QCOMPARE(sendPicks(), allAnswered);

    // Every workstation's kept connection ends with the pooler; their next
    // picks meet it down, then back.
    QVERIFY_THROWS_NO_EXCEPTION(m_pooler->stop());
    QElapsedTimer restart;
    restart.start();
    askForPicks();
    QThread::msleep(restartGapMs);
    QVERIFY_THROWS_NO_EXCEPTION(m_pooler->start());
    const QStringList duringRestart = collectAnswers();
    qInfo("The picks that met the restart answered %lld ms after the pooler stopped", restart.elapsed());
    QCOMPARE(duringRestart, allAnswered);
    for (int round = 0; round < 3; ++round)
        QCOMPARE(sendPicks(), allAnswered);

    int reconnected = 0;
    for (const auto &workstation : m_workstations) {
        workstation->closeWriteChannel();
        QVERIFY(workstation->waitForFinished(30000));
        const QString log = QString::fromUtf8(workstation->readAllStandardError());
        QVERIFY2(log.contains(QStringLiteral("running the query again on a new connection")), qPrintable(log));
        reconnected += log.contains(QStringLiteral("Connecting again in ")) ? 1 : 0;
    }
    QCOMPARE(reconnected, workstations);
}

QTEST_GUILESS_MAIN(TestPooling)
#include "tst_pooler.moc"
