// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "DatabaseConnection.h"
#include "HostSettings.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace varn::hostfamily;

namespace {

// An X server of the test's own, on a display it picks itself.
class XServer
{
public:
    XServer()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        // The display's number comes on standard output once it accepts clients.
        m_process.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("1024x768x24")});
        while (m_process.waitForReadyRead(30000) && !m_process.canReadLine()) { }
        const QByteArray number = m_process.readLine().trimmed();
        if (!number.isEmpty())
            m_display = QLatin1Char(':') + QString::fromLatin1(number);
    }
    ~XServer()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished();
    }
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    // Empty when no server came up.
    QString display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
};

} // namespace

// Runs the built varn-host as a user would: a user whose home and XDG
// folders, in a temporary folder, do not exist yet, and with no display at
// all unless a test gives one.
class TestVarnHost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void runsWithoutDisplay_data();
    void runsWithoutDisplay();
    void seedsForANewUser_data();
    void seedsForANewUser();
    void failingSeedOnAnXServerExitsAtOnce_data();
    void failingSeedOnAnXServerExitsAtOnce();
    void unloadablePluginFails_data();
    void unloadablePluginFails();
    void pluginWithoutProviderNamesTheCause();
    void screenshotShowsPicker_data();
    void screenshotShowsPicker();
    void seedsTheConfiguredDatabase_data();
    void seedsTheConfiguredDatabase();

private:
    int run(const QStringList &arguments);
    static QStringList offscreen(const QStringList &arguments);
    static int itemRows(const HostSettings &settings);

    std::unique_ptr<QTemporaryDir> m_dir;
    QProcessEnvironment m_environment;
    QString m_stdout;
    QString m_stderr;
};

void TestVarnHost::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("HOME"), m_dir->filePath(QStringLiteral("home")));
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir->filePath(QStringLiteral("config")));
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir->filePath(QStringLiteral("data")));
    for (const char *variable : {"VARN_HOST_CONFIG", "VARN_SERVICE_PATH", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        m_environment.remove(QString::fromLatin1(variable));
}

// A host that does not finish within the minute waits for something, a
// message box for instance, and is killed.
int TestVarnHost::run(const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.start(QStringLiteral(VARN_HOST_EXECUTABLE), arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    m_stdout = QString::fromUtf8(process.readAllStandardOutput());
    m_stderr = QString::fromUtf8(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QStringList TestVarnHost::offscreen(const QStringList &arguments)
{
    return QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen:configfile=" VARN_TEST_SCREEN)} + arguments;
}

void TestVarnHost::runsWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output"); // how standard output starts

    const QString usage = QStringLiteral("Usage: varn-host [options]\n");
    const QString version = QStringLiteral("varn-host " VARN_HOST_VERSION "\n");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << usage;
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << usage;
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << version;
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << version;
    QTest::newRow("--help among window options")
        << QStringList{QStringLiteral("--mode"), QStringLiteral("0"), QStringLiteral("--help")} << usage;
    QTest::newRow("Qt's window options passed over")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("-reverse"), QStringLiteral("--version")}
        << version;
    QTest::newRow("--plugin taken before") << QStringList{QStringLiteral("--plugin"), QStringLiteral("/x.so"),
                                                          QStringLiteral("--version")} << version;
}

void TestVarnHost::runsWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);

    QCOMPARE(run(arguments), 0);

    QVERIFY2(m_stdout.startsWith(output), qPrintable(m_stdout));
    QCOMPARE(m_stderr, QString());
    if (output.startsWith(QLatin1String("Usage"))) {
        // A manual page is made from it, in whatever locale the build has.
        QVERIFY2(std::all_of(m_stdout.cbegin(), m_stdout.cend(), [](QChar c) { return c.unicode() < 0x80; }),
                 "--help is not all ASCII");
        for (const char *option : {"--plugin <path>", "--inst <id>", "--mode <n>", "--text <text>", "--screenshot <file>",
                                   "--seed-database", "VARN_HOST_CONFIG", "varn.ini", "sample.sqlite"})
            QVERIFY2(m_stdout.contains(QLatin1String(option)), option);
    } else {
        QCOMPARE(m_stdout, output);
    }
}

void TestVarnHost::seedsForANewUser_data()
{
    QTest::addColumn<bool>("xdgFolders");
    QTest::addColumn<QString>("database");

    QTest::newRow("home only") << false << QStringLiteral("home/.local/share/varn/sample.sqlite");
    QTest::newRow("XDG folders") << true << QStringLiteral("data/varn/sample.sqlite");
}

void TestVarnHost::seedsForANewUser()
{
    QFETCH(bool, xdgFolders);
    QFETCH(QString, database);
    if (!xdgFolders) {
        m_environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        m_environment.remove(QStringLiteral("XDG_DATA_HOME"));
    }
    const QString path = m_dir->filePath(database);

    QCOMPARE(run({QStringLiteral("--seed-database")}), 0);

    QCOMPARE(m_stdout, QStringLiteral("Seeded the sample database %1\n").arg(path));
    QCOMPARE(m_stderr, QString());
    QFile config(m_dir->filePath(QStringLiteral("host.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("[Database]\nName=" + path.toUtf8() + "\n");
    config.close();
    QCOMPARE(itemRows(HostSettings(config.fileName())), 561);
}

void TestVarnHost::failingSeedOnAnXServerExitsAtOnce_data()
{
    QTest::addColumn<QString>("database"); // in the temporary folder
    QTest::addColumn<QString>("reason"); // what stderr says after "varn-host: ", $DB the database

    QTest::newRow("not a database") << QStringLiteral("plain") << QStringLiteral("Could not seed the sample database \"$DB\": ");
    QTest::newRow("folder under a plain file") << QStringLiteral("plain/varn/sample.sqlite")
                                               << QStringLiteral("Could not create the folder ");
}

void TestVarnHost::failingSeedOnAnXServerExitsAtOnce()
{
    QFETCH(QString, database);
    QFETCH(QString, reason);
    const QString path = m_dir->filePath(database);
    m_environment.insert(QStringLiteral("VARN_HOST_CONFIG"),
                         TestDatabase::writeHostConfig(m_dir->path(), "[Database]\nName=" + path.toUtf8() + "\n"));
    QFile plain(m_dir->filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("Not an SQLite database, nor empty.\n");
    plain.close();
    const XServer server;
    if (server.display().isEmpty())
        QSKIP("no X server could be started (Xvfb, package xvfb)");
    m_environment.insert(QStringLiteral("DISPLAY"), server.display());

    QCOMPARE(run({QStringLiteral("--seed-database")}), 1);

    QVERIFY2(m_stderr.startsWith(QStringLiteral("varn-host: ") + reason.replace(QLatin1String("$DB"), path)), qPrintable(m_stderr));
    QVERIFY2(m_stderr.contains(path), qPrintable(m_stderr));
    QCOMPARE(m_stdout, QString());
}

void TestVarnHost::unloadablePluginFails_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing file") << QStringLiteral("/nonexistent/libcom_Tolvane_Exam.so")
                                  << QStringLiteral("Could not load the picker library \"/nonexistent/libcom_Tolvane_Exam.so\"");
    QTest::newRow("library without the functions")
        << QStringLiteral(VARN_SERVICES_MODULE)
        << QStringLiteral("The picker library \"" VARN_SERVICES_MODULE "\" does not export the function ShowVarnImeWindow");
}

void TestVarnHost::unloadablePluginFails()
{
    QFETCH(QString, plugin);
    QFETCH(QString, reason);

    QCOMPARE(run(offscreen({QStringLiteral("--plugin"), plugin})), 1);

    QVERIFY2(m_stderr.contains(reason), qPrintable(m_stderr));
    QVERIFY2(m_stdout.contains(QStringLiteral("Seeded the sample database ") + m_dir->filePath(QStringLiteral("data/varn/sample.sqlite"))),
             qPrintable(m_stdout));
}

// The plug-in copied alone, with no provider beside it: the user is told
// which service could not be created and where providers were looked for.
void TestVarnHost::pluginWithoutProviderNamesTheCause()
{
#ifndef VARN_PICKER_LIBRARY
    QSKIP("the picker library is not part of this build");
#else
    const QString alone = m_dir->filePath(QStringLiteral("alone"));
    QVERIFY(QDir().mkpath(alone));
    const QString plugin = alone + QStringLiteral("/libcom_Tolvane_Exam.so");
    QVERIFY(QFile::copy(QStringLiteral(VARN_PICKER_LIBRARY), plugin));
    const QString file = m_dir->filePath(QStringLiteral("host.png"));

    QCOMPARE(run(offscreen({QStringLiteral("--plugin"), plugin, QStringLiteral("--screenshot"), file})), 0);

    const QString message = QStringLiteral(
        "调用com_Tolvane_Exam.dll时出现如下的错误：Cannot call Varn.Common.IniInfo: Varn.BaseInfo could not be created: "
        "no service provider offers it (looked in no directory; skipped \"%1/varn/services\": no such directory)").arg(alone);
    QVERIFY2(m_stderr.contains(QStringLiteral("com_Tolvane_Exam: ") + message + QLatin1Char('\n')), qPrintable(m_stderr));
#endif
}

void TestVarnHost::screenshotShowsPicker_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("modeless") << QStringLiteral("0");
    QTest::newRow("modal, ended by the screenshot") << QStringLiteral("1");
}

void TestVarnHost::screenshotShowsPicker()
{
#ifndef VARN_PICKER_LIBRARY
    QSKIP("the picker library is not part of this build");
#else
    QFETCH(QString, mode);
    const QString file = m_dir->filePath(QStringLiteral("host.png"));

    const int status = run(offscreen({QStringLiteral("--plugin"), QStringLiteral(VARN_PICKER_LIBRARY), QStringLiteral("--mode"),
                                      mode, QStringLiteral("--inst"), QStringLiteral("2"), QStringLiteral("--screenshot"), file}));

    QVERIFY2(status == 0, qPrintable(m_stderr));
    QVERIFY2(m_stdout.contains(QStringLiteral("Screenshot written to ") + file), qPrintable(m_stdout));
    const QImage image(file);
    QCOMPARE(image.size(), QSize(1024, 768));
    // The picker opens at its default place, 200, 150, over the desktop colour.
    QVERIFY(image.pixelColor(400, 300) != image.pixelColor(1020, 764));
#endif
}

int TestVarnHost::itemRows(const HostSettings &settings)
{
    DatabaseConnection connection(settings);
    QSqlQuery query(connection.database());
    return query.exec(QStringLiteral("select count(*) from Ris_OrderToItem")) && query.next() ? query.value(0).toInt() : -1;
}

void TestVarnHost::seedsTheConfiguredDatabase_data()
{
    QTest::addColumn<QString>("backend");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

void TestVarnHost::seedsTheConfiguredDatabase()
{
    QFETCH(QString, backend);
    const TestDatabase database(backend, QStringLiteral("varn_seeded"), m_dir->path());
    QVERIFY_THROWS_NO_EXCEPTION(database.createEmpty());
    const HostSettings settings = database.settings();
    m_environment.insert(QStringLiteral("VARN_HOST_CONFIG"), settings.configPath());

    QCOMPARE(run({QStringLiteral("--seed-database")}), 0);
    QVERIFY2(m_stdout.contains(QStringLiteral("Seeded the sample database ") + settings.databaseName()), qPrintable(m_stdout));
    QCOMPARE(itemRows(settings), 561);

    // A second seeding changes nothing, and says so.
    QCOMPARE(run({QStringLiteral("--seed-database")}), 0);
    QCOMPARE(m_stdout, QStringLiteral("The database %1 has the sample tables already; it was left as it is\n")
                           .arg(settings.databaseName()));
    QCOMPARE(m_stderr, QString());
    QCOMPARE(itemRows(settings), 561);
}

QTEST_MAIN(TestVarnHost)
#include "tst_varnhost.moc"
