// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "ExpectedQuery.h"
#include "PacketRows.h"
#include "ServiceModule.h"
#include "TestDatabase.h"
#include "TestPostgresServer.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Queries a PostgreSQL server through Varn.DataCtrl and checks that the connection options decide
// whether its certificate is accepted. The service module is loaded and one sample database filled
// before the first case, and the cases share both. Each case gets a HOME of its own and a host
// configuration, runs a picker query and expects either its rows or a certain failure.
// VARN_HOST_CONFIG is unset after each, so that a configuration does not reach the next.
const QString databaseName = QStringLiteral("varn_tls");

} // namespace

// Varn.DataCtrl over TLS to a server whose certificate a CA of the test's
// own signed for the name localhost, as a hospital's network is set up:
// only what ConnectOptions give decides how far the certificate is checked.
class TestTls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void certificateDecides_data();
    void certificateDecides();

private:
    TestPostgresServer m_server = TestPostgresServer::withTls();
    ServiceModule m_module;
    QTemporaryDir m_dir;
};

void TestTls::initTestCase()
{
    const QString error = m_module.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(m_dir.isValid());
    // Made once for the whole run, since the cases just read from it.
    QVERIFY_THROWS_NO_EXCEPTION(TestDatabase(m_server, databaseName, m_dir.path()).createSample());
}

void TestTls::cleanup()
{
    qunsetenv("VARN_HOST_CONFIG");
}

void TestTls::certificateDecides_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("options"); // $CA the server's CA, $OTHER another one
    QTest::addColumn<bool>("rootInHome"); // the server's CA as ~/.postgresql/root.crt
    QTest::addColumn<QString>("failure"); // empty: the pick answers over TLS

    QTest::newRow("verify-full, the server's CA") << "localhost"
                                                  << "sslmode=verify-full sslrootcert=$CA" << false << QString();
    // Without sslrootcert, libpq looks for .postgresql/root.crt in the home folder, where the test
    // puts the CA for this row.
    QTest::newRow("verify-full, the CA in ~/.postgresql/root.crt") << "localhost"
                                                                   << "sslmode=verify-full" << true << QString();
    QTest::newRow("verify-full, another CA")
        << "localhost"
        << "sslmode=verify-full sslrootcert=$OTHER" << false << QStringLiteral("SSL error: certificate verify failed");
    // The CA is the right one, but verify-full also compares the host name, and the certificate
    // does not give 127.0.0.1.
    QTest::newRow("verify-full, a name the certificate does not give")
        << "127.0.0.1"
        << "sslmode=verify-full sslrootcert=$CA" << false
        << QStringLiteral("server certificate for \"localhost\" (and 1 other name) does not match host name \"127.0.0.1\"");
    // What prefer does not protect against: TLS whose certificate nobody
    // checked (without a root certificate, no check is even tried).
    QTest::newRow("prefer, no root certificate") << "localhost"
                                                 << "sslmode=prefer" << false << QString();
    // The server may insist on TLS too (hostssl lines only).
    QTest::newRow("disable, the server asks for TLS")
        << "127.0.0.1"
        << "sslmode=disable" << false << QStringLiteral("no pg_hba.conf entry for host \"127.0.0.1\"");
}

void TestTls::certificateDecides()
{
    QFETCH(QString, host);
    QFETCH(QString, options);
    QFETCH(bool, rootInHome);
    QFETCH(QString, failure);
    // An empty home keeps a root certificate of the user running the test out of play; the prefer
    // row depends on there being none.
    const QTemporaryDir home;
    QVERIFY(home.isValid());
    const QByteArray savedHome = qgetenv("HOME");
    // HOME belongs to the whole process. The guard puts it back on every way out, the early return
    // and a failed check included.
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", savedHome); });
    qputenv("HOME", home.path().toUtf8());
    if (rootInHome) {
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral(".postgresql")));
        QVERIFY(QFile::copy(m_server.testServerValue(QStringLiteral("CaCertificate")),
                            home.filePath(QStringLiteral(".postgresql/root.crt"))));
    }
    options.replace(QLatin1String("$CA"), m_server.testServerValue(QStringLiteral("CaCertificate")))
        .replace(QLatin1String("$OTHER"), m_server.testServerValue(QStringLiteral("OtherCaCertificate")));
    const QString port = m_server.testServerValue(QStringLiteral("TlsPort"));
    const QByteArray settings = "[Database]\nDriver=QPSQL\nHost=" + host.toUtf8() + "\nPort=" + port.toUtf8()
                                + "\nUser=varn\nName=" + databaseName.toUtf8() + "\nConnectOptions=" + options.toUtf8() + "\n";
    // Set before Varn.DataCtrl is created, so that the object works with this row's settings.
    qputenv("VARN_HOST_CONFIG", TestDatabase::writeHostConfig(m_dir.path(), settings).toUtf8());
    auto dataCtrl = m_module.create(QStringLiteral("Varn.DataCtrl"));

    QStringList items;
    // failureOf gives the failure as text and an empty string when the call went through; items
    // stays empty if the call fails.
    const QString message = ServiceModule::failureOf([&] {
        items = PacketRows::from(ServiceModule::call(dataCtrl.get(), "OpenSQL", {expectedPickerQuery(1)}))
                    .column(QStringLiteral("ExamName"));
    });

    if (!failure.isEmpty()) {
        const QString opening = QStringLiteral("Could not open the database \"%1\" (QPSQL, host %2, port %3, user varn): ")
                                    .arg(databaseName, host, port);
        QVERIFY2(message.startsWith(opening), qPrintable(message));
        // The opening is compared exactly, but the cause is searched for anywhere in the message,
        // as libpq puts words of its own around it.
        QVERIFY2(message.contains(failure), qPrintable(message));
        return;
    }
    QVERIFY2(message.isEmpty(), qPrintable(message));
    QCOMPARE(items.size(), 61);
    // pg_stat_ssl has a row for each server process, and pg_backend_pid() picks the one behind
    // this connection. Had prefer fallen back to plain text, no TLS version would stand there.
    const QString tls = QStringLiteral("select version from pg_stat_ssl where pid = pg_backend_pid()");
    QCOMPARE(PacketRows::from(ServiceModule::call(dataCtrl.get(), "OpenSQL", {tls})).column(QStringLiteral("version")),
             QStringList{QStringLiteral("TLSv1.3")});
}

QTEST_MAIN(TestTls)
#include "tst_tls.moc"
