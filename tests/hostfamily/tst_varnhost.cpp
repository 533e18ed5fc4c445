// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "DatabaseConnection.h"
#include "HostSettings.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

using namespace varn::hostfamily;

namespace {

// An X server of the test's own, on a display it picks itself.
class XServer
{
public:
    // Starts Xvfb and waits until it gives its display number. display() stays empty if Xvfb is
    // not installed or gives no number, and the tests that need a display then skip.
    XServer()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        // The display's number comes on standard output once it accepts clients.
        m_process.start(xvfb,
                        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                         QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24")});
        // waitForReadyRead gives false when the process ends or 30 seconds pass without output,
        // which ends the loop as well. Output without a line end yet keeps it waiting, so half a
        // number is not taken.
        while (m_process.waitForReadyRead(30000) && !m_process.canReadLine()) {
        }
        // A line holding 99, for example, makes the display :99.
        const QByteArray number = m_process.readLine().trimmed();
        if (!number.isEmpty())
            m_display = QLatin1Char(':') + QString::fromLatin1(number);
    }
    ~XServer()
    {
        // terminate asks Xvfb to end, and kill forces it after ten seconds. The last wait lets the
        // process end before its QProcess is destroyed; with no process running the waits return
        // at once.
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
    void mistypedDatabaseIsNeverMadeUp();
    void unknownOptionExitsWithUsage_data();
    void unknownOptionExitsWithUsage();
    void checkPassesOnAGoodSetup();
    void checkNamesTheFailingStep_data();
    void checkNamesTheFailingStep();
    void checkFindsProvidersAsThePicker_data();
    void checkFindsProvidersAsThePicker();
    void checkFindsTheSettingsAsQStandardPaths_data();
    void checkFindsTheSettingsAsQStandardPaths();
    void checkReadsSystemWideSettingsFromEtcXdg_data();
    void checkReadsSystemWideSettingsFromEtcXdg();

private:
    int run(const QStringList &arguments);
    int run(const QString &program, const QStringList &arguments);
    static QStringList offscreen(const QStringList &arguments);
    QString writeFile(const QString &name, const QByteArray &content) const;
    QString pluginAlone() const;
    QString copyFile(const QString &from, const QString &folder, int folderMode, int fileMode) const;
    QStringList checkLines() const;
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
    // The changes go into this copy, which run hands to the child process. The test's own
    // environment stays as it is, so code called in the test process does not see them.
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("HOME"), m_dir->filePath(QStringLiteral("home")));
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir->filePath(QStringLiteral("config")));
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir->filePath(QStringLiteral("data")));
    // The machine's own system-wide settings are never read.
    m_environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), m_dir->filePath(QStringLiteral("xdg")));
    // These could lead the host to other settings, other providers or a real display, and make the
    // results depend on who runs the tests. A test that needs one of them inserts it again.
    for (const char *variable : {"VARN_HOST_CONFIG", "VARN_SERVICE_PATH", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        m_environment.remove(QString::fromLatin1(variable));
}

// A host that does not finish within the minute waits for something, a
// message box for instance, and is killed.
int TestVarnHost::run(const QStringList &arguments)
{
    return run(QStringLiteral(VARN_HOST_EXECUTABLE), arguments);
}

// Runs the program in m_environment and waits for its end. m_stdout and m_stderr then hold the
// output of this run, in place of that of the run before, so a test has to look at them before it
// runs the host again.
int TestVarnHost::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    m_stdout = QString::fromUtf8(process.readAllStandardOutput());
    m_stderr = QString::fromUtf8(process.readAllStandardError());
    // A crash or the kill above gives -1, which differs from the exit codes the tests expect: 0, 1
    // and 2.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QStringList TestVarnHost::offscreen(const QStringList &arguments)
{
    // Lets the host open windows without a display, on a screen described by the test's own file.
    // Qt's option goes first and the host's arguments follow.
    return QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen:configfile=" VARN_TEST_SCREEN)} + arguments;
}

void TestVarnHost::runsWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output"); // how standard output starts

    // Just the first line of the help. The rest is checked by the options it has to name, while
    // the version has to be the whole output.
    const QString usage = QStringLiteral("Usage: varn-host [options]\n");
    const QString version = QStringLiteral("varn-host " VARN_HOST_VERSION "\n");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << usage;
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << usage;
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << version;
    QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << version;
    // Asking for help wins over options given before it that would open a window.
    QTest::newRow("--help among window options")
        << QStringList{QStringLiteral("--mode"), QStringLiteral("0"), QStringLiteral("--help")} << usage;
    // xcb cannot start without a display, so the version must be printed without starting that
    // platform. -reverse is another option of Qt's that must not be reported as unknown.
    QTest::newRow("Qt's window options passed over")
        << QStringList{QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("-reverse"), QStringLiteral("--version")}
        << version;
    // /x.so is taken as the value of --plugin and not loaded, or the run would not end with 0 and
    // an empty stderr.
    QTest::newRow("--plugin taken before") << QStringList{QStringLiteral("--plugin"), QStringLiteral("/x.so"),
                                                          QStringLiteral("--version")}
                                           << version;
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
        // A version has to match to the last character, so a warning or a second line on standard
        // output would fail here.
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
    // Without the two variables, the XDG defaults below HOME apply: .local/share for data and
    // .config for settings.
    if (!xdgFolders) {
        m_environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        m_environment.remove(QStringLiteral("XDG_DATA_HOME"));
    }
    const QString path = m_dir->filePath(database);

    QCOMPARE(run({QStringLiteral("--seed-database")}), 0);

    QCOMPARE(m_stdout, QStringLiteral("Seeded the sample database %1\n").arg(path));
    QCOMPARE(m_stderr, QString());
    // The test process has another HOME than the host had, so default settings would lead it
    // elsewhere. Naming the path lets itemRows open the very file that the host seeded.
    QFile config(m_dir->filePath(QStringLiteral("host.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("[Database]\nName=" + path.toUtf8() + "\n");
    config.close();
    // The rows of Ris_OrderToItem in the sample data, the same number as in
    // seedsTheConfiguredDatabase; both change together with the data.
    QCOMPARE(itemRows(HostSettings(config.fileName())), 561);
}

void TestVarnHost::failingSeedOnAnXServerExitsAtOnce_data()
{
    QTest::addColumn<QString>("database"); // in the temporary folder
    QTest::addColumn<QString>("reason"); // what stderr says after "varn-host: ", $DB the database

    QTest::newRow("not a database") << QStringLiteral("plain") << QStringLiteral("Could not seed the sample database \"$DB\": ");
    // The rest of this message is not given here; the test looks for the database's path in it
    // separately.
    QTest::newRow("folder under a plain file")
        << QStringLiteral("plain/varn/sample.sqlite") << QStringLiteral("Could not create the folder ");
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
    // The file needs content: SQLite takes an empty file for a new database and would seed it.
    plain.write("Not an SQLite database, nor empty.\n");
    plain.close();
    // Has to live until the run is over, as its destructor ends the X server.
    const XServer server;
    if (server.display().isEmpty())
        QSKIP("no X server could be started (Xvfb, package xvfb)");
    m_environment.insert(QStringLiteral("DISPLAY"), server.display());

    // With a display at hand, a host could show a message box and wait until run kills it, which
    // would give -1. An exit code of 1 shows that it ended by itself.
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
    // The services module is a library that loads but lacks the picker's function, so this failure
    // comes from looking up the function and not from loading the file.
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
    // The settings name no database, so the first start seeds the sample one at its default place,
    // even though the picker library then turns out to be unusable.
    QVERIFY2(m_stdout.contains(QStringLiteral("Seeded the sample database ")
                               + m_dir->filePath(QStringLiteral("data/varn/sample.sqlite"))),
             qPrintable(m_stdout));
}

// The plug-in copied alone, with no provider beside it: the user is told
// which service could not be created and where providers were looked for.
void TestVarnHost::pluginWithoutProviderNamesTheCause()
{
#ifndef VARN_PICKER_LIBRARY
    QSKIP("the picker library is not part of this build");
#else
    // A folder without varn/services, so the search beside the library finds no directory and the
    // message has to name the one it skipped.
    const QString alone = m_dir->filePath(QStringLiteral("alone"));
    QVERIFY(QDir().mkpath(alone));
    const QString plugin = alone + QStringLiteral("/libcom_Tolvane_Exam.so");
    QVERIFY(QFile::copy(QStringLiteral(VARN_PICKER_LIBRARY), plugin));
    const QString file = m_dir->filePath(QStringLiteral("host.png"));

    // The picker's failure is not the host's: the screenshot run still ends with 0, and the cause
    // is to be found on stderr.
    QCOMPARE(run(offscreen({QStringLiteral("--plugin"), plugin, QStringLiteral("--screenshot"), file})), 0);

    const QString message =
        QStringLiteral(
            "调用com_Tolvane_Exam.dll时出现如下的错误：Cannot call Varn.Common.IniInfo: Varn.BaseInfo could not be created: "
            "no service provider offers it (looked in no directory; skipped \"%1/varn/services\": no such directory)")
            .arg(alone);
    // The line end right after the message makes sure that nothing follows the cause.
    QVERIFY2(m_stderr.contains(QStringLiteral("com_Tolvane_Exam: ") + message + QLatin1Char('\n')), qPrintable(m_stderr));
#endif
}

void TestVarnHost::screenshotShowsPicker_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("modeless") << QStringLiteral("0");
    // A modal window holds its caller until it closes. The host must end it after the screenshot,
    // or run would wait for its minute and give -1.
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
    // The image covers the whole screen and not just the picker's window, which the comparison
    // with a desktop point near the lower right corner relies on.
    QCOMPARE(image.size(), QSize(1024, 768));
    // The picker opens at its default place, 200, 150, over the desktop colour.
    QVERIFY(image.pixelColor(400, 300) != image.pixelColor(1020, 764));
#endif
}

// Counts through DatabaseConnection, so the same code serves SQLite and PostgreSQL. A failed query
// gives -1, which cannot be taken for an empty table.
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
    // The database has no sample tables yet, so it is the first --seed-database run that makes
    // them.
    QVERIFY_THROWS_NO_EXCEPTION(database.createEmpty());
    const HostSettings settings = database.settings();
    // The host reads the same file that settings came from, so its seeding and the counts of
    // itemRows concern one database.
    m_environment.insert(QStringLiteral("VARN_HOST_CONFIG"), settings.configPath());

    QCOMPARE(run({QStringLiteral("--seed-database")}), 0);
    QVERIFY2(m_stdout.contains(QStringLiteral("Seeded the sample database ") + settings.databaseName()), qPrintable(m_stdout));
    QCOMPARE(itemRows(settings), 561);

    // A second seeding changes nothing, and says so.
    QCOMPARE(run({QStringLiteral("--seed-database")}), 0);
    QCOMPARE(m_stdout,
             QStringLiteral("The database %1 has the sample tables already; it was left as it is\n").arg(settings.databaseName()));
    QCOMPARE(m_stderr, QString());
    QCOMPARE(itemRows(settings), 561);
}

// Writes a file below the temporary folder, making the folders in its path first, and gives the
// full path. The name may contain folders, as in config/varn/varn-host.conf; a file already there
// is replaced.
QString TestVarnHost::writeFile(const QString &name, const QByteArray &content) const
{
    const QString path = m_dir->filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

// A copy of the picker in a folder of its own, with no provider beside it.
QString TestVarnHost::pluginAlone() const
{
    const QString plugin = m_dir->filePath(QStringLiteral("alone/libcom_Tolvane_Exam.so"));
    QDir().mkpath(QFileInfo(plugin).absolutePath());
    // QFile::copy does not overwrite, so the copy is made once in a test's folder.
    QFile::copy(QStringLiteral(VARN_PICKER_LIBRARY), plugin);
    return plugin;
}

// A copy of the file in the folder of the temporary folder, both of the
// modes given, whatever the umask; the copy's path.
QString TestVarnHost::copyFile(const QString &from, const QString &folder, int folderMode, int fileMode) const
{
    // The folder is relative to the temporary folder, and the copy keeps the file's name.
    const QString to = m_dir->filePath(folder + u'/' + QFileInfo(from).fileName());
    // Folders above the last one keep the modes they get here or had before. The modes asked for
    // are set by chmod after the copy, since the umask can take bits away when something is
    // created but does not touch chmod.
    QDir().mkpath(QFileInfo(to).absolutePath());
    QFile::copy(from, to);
    ::chmod(QFile::encodeName(to).constData(), mode_t(fileMode));
    ::chmod(QFile::encodeName(QFileInfo(to).absolutePath()).constData(), mode_t(folderMode));
    return to;
}

QStringList TestVarnHost::checkLines() const
{
    // Empty parts are dropped, so the line break at the end adds no entry and the last entry is
    // the last line printed.
    return m_stdout.split(u'\n', Qt::SkipEmptyParts);
}

// Host settings that name a file that is not there: the host starts, the
// pick fails naming the file, and neither the file nor its folder is made.
void TestVarnHost::mistypedDatabaseIsNeverMadeUp()
{
    // Neither the folder hospitl nor the file in it exists, so making either one up would show
    // below.
    const QString database = m_dir->filePath(QStringLiteral("hospitl/his.sqlite"));
    m_environment.insert(QStringLiteral("VARN_HOST_CONFIG"),
                         writeFile(QStringLiteral("host.conf"), "[Database]\nName=" + database.toUtf8() + "\n"));
    const QString file = m_dir->filePath(QStringLiteral("host.png"));

    // The host itself runs to the end and gives 0. That the pick failed shows on stderr.
    QCOMPARE(
        run(offscreen({QStringLiteral("--plugin"), QStringLiteral(VARN_PICKER_LIBRARY), QStringLiteral("--screenshot"), file})), 0);

    const QString cause = QStringLiteral("Could not open the database \"%1\" (QSQLITE): the file does not exist").arg(database);
    QVERIFY2(m_stderr.contains(cause), qPrintable(m_stderr));
    QVERIFY2(!m_stdout.contains(QLatin1String("Seeded")), qPrintable(m_stdout));
    QVERIFY(!QFileInfo::exists(database));
    // SQLite makes a missing file but no missing folder, so the folder is looked at on its own.
    QVERIFY(!QFileInfo::exists(QFileInfo(database).absolutePath()));
    // The sample database must not step in for the named one either.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("data/varn/sample.sqlite"))));
}

void TestVarnHost::unknownOptionExitsWithUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display");
    QTest::addColumn<QString>("message");

    const QString unknown = QStringLiteral("varn-host: Unknown option 'chek'.\n");
    QTest::newRow("no display") << QStringList{QStringLiteral("--chek")} << false << unknown;
    QTest::newRow("an X display") << QStringList{QStringLiteral("--chek")} << true << unknown;
    // The unknown option stops the run before the check prints a line, as the empty standard
    // output below shows.
    QTest::newRow("beside --check") << QStringList{QStringLiteral("--check"), QStringLiteral("--chek")} << false << unknown;
    // --inst stands last and has no value after it; that counts as wrong usage just as an unknown
    // option does.
    QTest::newRow("a value missing") << QStringList{QStringLiteral("--inst")} << false
                                     << QStringLiteral("varn-host: Missing value after '--inst'.\n");
    QTest::newRow("a positional argument") << QStringList{QStringLiteral("check")} << false
                                           << QStringLiteral("varn-host: unexpected argument \"check\"\n");
    // 3 is a number, but the modes end at 2. The message repeats what was given.
    QTest::newRow("a display mode out of range") << QStringList{QStringLiteral("--mode"), QStringLiteral("3")} << false
                                                 << QStringLiteral("varn-host: --mode takes 0, 1 or 2, not \"3\"\n");
}

void TestVarnHost::unknownOptionExitsWithUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(QString, message);
    // Started for each row, though one needs it. Without Xvfb that row alone is skipped, as the
    // test for an empty display is made just there.
    const XServer server;
    if (display) {
        if (server.display().isEmpty())
            QSKIP("no X server could be started (Xvfb, package xvfb)");
        m_environment.insert(QStringLiteral("DISPLAY"), server.display());
    }

    // 2 stands for wrong usage, apart from the 1 that a failed seeding, plug-in or check gives.
    QCOMPARE(run(arguments), 2);

    // The message comes first, then an empty line and the usage, all on stderr, so that standard
    // output stays empty for callers that read it.
    QVERIFY2(m_stderr.startsWith(message + QStringLiteral("\nUsage: varn-host [options]\n")), qPrintable(m_stderr));
    QVERIFY2(m_stderr.contains(QLatin1String("--check")), qPrintable(m_stderr));
    QCOMPARE(m_stdout, QString());
}

void TestVarnHost::checkPassesOnAGoodSetup()
{
    // The database and query steps need the sample tables in the default database, so it is seeded
    // in a run of its own first.
    QCOMPARE(run({QStringLiteral("--seed-database")}), 0);
    const QString store = m_dir->filePath(QStringLiteral("config/varn/varn.ini"));

    // An instrument other than the 1 that the check takes when --inst is not given; the line with
    // 241 items shows that the option reached the query.
    QCOMPARE(run({QStringLiteral("--check"), QStringLiteral("--inst"), QStringLiteral("6")}), 0);

    const QString services = QFileInfo(QStringLiteral(VARN_SERVICES_MODULE)).absoluteFilePath();
    // The steps come in a fixed order, from host settings over library, provider and services to
    // database, query and settings store. checkFindsProvidersAsThePicker counts on the first two
    // places.
    const QStringList expected{
        QStringLiteral("ok    host settings: none found (looked for %1, %2), the defaults")
            .arg(m_dir->filePath(QStringLiteral("config/varn/varn-host.conf")),
                 m_dir->filePath(QStringLiteral("xdg/varn/varn-host.conf"))),
        QStringLiteral("ok    picker library: loaded %1").arg(QFileInfo(QStringLiteral(VARN_PICKER_LIBRARY)).absoluteFilePath()),
        QStringLiteral("ok    service provider: loaded %1, which serves Varn.BaseInfo, Varn.Common, Varn.DataCtrl, Varn.Settings")
            .arg(services),
        QStringLiteral("ok    service Varn.BaseInfo: created"),
        QStringLiteral("ok    service Varn.Common: created"),
        QStringLiteral("ok    service Varn.DataCtrl: created"),
        QStringLiteral("ok    service Varn.Settings: created"),
        QStringLiteral("ok    database: opened \"%1\" (QSQLITE)").arg(m_dir->filePath(QStringLiteral("data/varn/sample.sqlite"))),
        QStringLiteral("ok    query for instrument 6: 241 items"),
    };
    const QStringList lines = checkLines();
    QCOMPARE(lines.mid(0, expected.size()), expected);
    // Just the start of this line is compared, not the value that was written.
    QVERIFY2(lines.value(expected.size()).startsWith(QLatin1String("ok    settings store: read, and wrote [varn-host] LastCheck=")),
             qPrintable(m_stdout));
    // Exactly one line may follow the settings store, so a step added to the check has to be added
    // here too.
    QCOMPARE(lines.mid(expected.size() + 1), QStringList{QStringLiteral("Every check passed.")});
    QCOMPARE(m_stderr, QString());
    QFile written(store);
    // The check does write into the user's store, at its default place in XDG_CONFIG_HOME; the
    // folder for it did not exist before.
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().contains("LastCheck="));
}

// Broken setups: each fails at its step, naming the cause, and exits 1.
void TestVarnHost::checkNamesTheFailingStep_data()
{
    QTest::addColumn<QByteArray>("settings"); // the host settings, $DIR the temporary folder
    QTest::addColumn<bool>("alone"); // the picker copied without a provider beside it
    QTest::addColumn<QString>("failure"); // the FAIL line, $DIR the temporary folder

    // The name differs from that of the seeded sample.sqlite in the same folder by two swapped
    // letters, so the folder is there and just the file is not.
    QTest::newRow("a mistyped database name")
        << QByteArray("[Database]\nName=$DIR/data/varn/sampel.sqlite\n") << false
        << QStringLiteral("FAIL  database: Could not open the database \"$DIR/data/varn/sampel.sqlite\" (QSQLITE): the file "
                          "does not exist");
    QTest::newRow("no service provider")
        << QByteArray() << true
        << QStringLiteral("FAIL  service provider: no service provider offers Varn.BaseInfo (looked in no directory; skipped "
                          "\"$DIR/alone/varn/services\": no such directory)");
    // plain is an ordinary file, so no varn.ini can be made below it. The failure is given up to
    // the step's name, and the cause after it is left open.
    QTest::newRow("a settings store that cannot be written")
        << QByteArray("[Common]\nIniFile=$DIR/plain/varn.ini\n") << false << QStringLiteral("FAIL  settings store: ");
    // Host settings are the first step, so this line is the first and last one printed.
    QTest::newRow("a host setting that cannot be used")
        << QByteArray("[BaseInfo]\nDisplayStyle=blue\n") << false
        << QStringLiteral("FAIL  host settings: The host setting BaseInfo/DisplayStyle in \"$DIR/host.conf\" is \"blue\", which "
                          "is not a whole number");
    // SQLite opens a file of no bytes as a database without tables. The database step therefore
    // passes, and the query is the first to notice.
    QTest::newRow("a database without the tables")
        << QByteArray("[Database]\nName=$DIR/empty.sqlite\n") << false
        << QStringLiteral("FAIL  query for instrument 1: The query failed: no such table");
}

void TestVarnHost::checkNamesTheFailingStep()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, alone);
    QFETCH(QString, failure);
    // Run before VARN_HOST_CONFIG is set, so it seeds the default database and not the one that a
    // row's broken settings name.
    QCOMPARE(run({QStringLiteral("--seed-database")}), 0);
    writeFile(QStringLiteral("plain"), "a file, not a folder\n");
    writeFile(QStringLiteral("empty.sqlite"), QByteArray());
    const QString dir = m_dir->path();
    m_environment.insert(QStringLiteral("VARN_HOST_CONFIG"),
                         writeFile(QStringLiteral("host.conf"), QByteArray(settings).replace("$DIR", dir.toUtf8())));
    QStringList arguments{QStringLiteral("--check")};
    if (alone)
        arguments << QStringLiteral("--plugin") << pluginAlone();

    QCOMPARE(run(arguments), 1);

    const QString expected = failure.replace(QLatin1String("$DIR"), dir);
    const QStringList lines = checkLines();
    // The failing step must be the last line: the check stops there, and the lines before it have
    // to be passed steps.
    QVERIFY2(!lines.isEmpty() && lines.constLast().startsWith(expected), qPrintable(m_stdout));
    for (const QString &line : lines.mid(0, lines.size() - 1))
        QVERIFY2(line.startsWith(QLatin1String("ok    ")), qPrintable(line));
    // "FAIL  " takes six characters. In "FAIL  database: Could not open" the colon is at 14, so
    // the eight characters from 6 on give "database", the name that stderr repeats.
    const QString step = expected.mid(6, expected.indexOf(u':') - 6);
    QCOMPARE(m_stderr, QStringLiteral("varn-host: the check failed at \"%1\"\n").arg(step));
    // Matters to the mistyped name: a check must not create the database that it was asked about.
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("data/varn/sampel.sqlite"))));
}

// The providers found, and the services created, by the picker's rules: a
// folder or provider file that others may write is skipped, saying why; a
// provider that refuses a service lets the next that names it try; the
// folder beside the picker is that of its file, links followed. The
// picker is a copy in $DIR/copy, given as it is or by a link to it.
void TestVarnHost::checkFindsProvidersAsThePicker_data()
{
    QTest::addColumn<int>("pathMode"); // of $DIR/path, VARN_SERVICE_PATH, with the recording provider; 0: none
    QTest::addColumn<QString>("beside"); // the provider in $DIR/copy/varn/services: reference or recording
    QTest::addColumn<int>("besideMode"); // of that folder
    QTest::addColumn<int>("fileMode"); // of the provider there
    QTest::addColumn<QString>("refused"); // what the recording providers refuse
    QTest::addColumn<bool>("linked"); // the picker given by a link to the copy
    QTest::addColumn<QStringList>("lines"); // from the first provider line on, $PATH and $BESIDE the two providers

    const QString reference = QStringLiteral("reference");
    const QString recording = QStringLiteral("recording");
    const QString fourServed = QStringLiteral("which serves Varn.BaseInfo, Varn.Common, Varn.DataCtrl, Varn.Settings");
    // The services in the order in which the check creates them. Rows cut pieces out of this list
    // with mid, so its order counts.
    const QStringList created{
        QStringLiteral("ok    service Varn.BaseInfo: created"),
        QStringLiteral("ok    service Varn.Common: created"),
        QStringLiteral("ok    service Varn.DataCtrl: created"),
        QStringLiteral("ok    service Varn.Settings: created"),
    };

    // The folder of the link has no varn/services. A provider is found only if the link is
    // followed to the copy and the search starts beside that.
    QTest::newRow("a link to the picker") << 0 << reference << 0755 << 0755 << QString() << true
                                          << QStringList{QStringLiteral("ok    service provider: loaded $BESIDE, ") + fourServed}
                                                 + created;
    // The folder is refused as a whole, so the message says that no directory was looked in.
    QTest::newRow("a group-writable provider folder")
        << 0 << reference << 0775 << 0755 << QString() << false
        << QStringList{QStringLiteral("FAIL  service provider: no service provider offers Varn.BaseInfo (looked in no directory; "
                                      "skipped \"$DIR/copy/varn/services\": the folder \"$DIR/copy/varn/services\" is writable "
                                      "by its group (mode 0775))")};
    // The folder passes and is looked in; just the file in it is skipped. The message therefore
    // names the folder as searched and the file as the cause.
    QTest::newRow("a world-writable provider file")
        << 0 << reference << 0755 << 0666 << QString() << false
        << QStringList{QStringLiteral("FAIL  service provider: no service provider offers Varn.BaseInfo (looked in "
                                      "$DIR/copy/varn/services; skipped \"$BESIDE\": the file \"$BESIDE\" is writable by "
                                      "everyone (mode 0666))")};
    // VARN_SERVICE_PATH comes before the folder beside the picker. Skipping it is reported with
    // ok, since the provider after it serves the services.
    QTest::newRow("a world-writable provider folder before a good one")
        << 0777 << reference << 0755 << 0755 << QString() << false
        << QStringList{QStringLiteral("ok    service provider: skipped \"$DIR/path\": the folder \"$DIR/path\" is writable by "
                                      "everyone (mode 0777)"),
                       QStringLiteral("ok    service provider: loaded $BESIDE, ") + fourServed}
               + created;
    // $PATH is loaded and refuses just Varn.BaseInfo, which the provider beside the picker then
    // creates. created.mid(1) leaves out the plain line for that service, as the one above names
    // both providers.
    QTest::newRow("a refusing provider before a good one")
        << 0755 << reference << 0755 << 0755 << QStringLiteral("Varn.BaseInfo") << false
        << QStringList{QStringLiteral("ok    service provider: loaded $PATH, ") + fourServed,
                       QStringLiteral("ok    service Varn.BaseInfo: created by $BESIDE (its service provider $PATH refused to "
                                      "create it)")}
               + created.mid(1);
    // Both folders hold the recording provider, so nobody is left to create Varn.Settings.
    // created.mid(0, 3) keeps the three services that come before it.
    QTest::newRow("every provider refusing")
        << 0755 << recording << 0755 << 0755 << QStringLiteral("Varn.Settings") << false
        << QStringList{QStringLiteral("ok    service provider: loaded $PATH, ") + fourServed} + created.mid(0, 3)
               + QStringList{QStringLiteral("FAIL  service Varn.Settings: its service provider $PATH refused to create it; its "
                                            "service provider $BESIDE refused to create it")};
}

void TestVarnHost::checkFindsProvidersAsThePicker()
{
    QFETCH(int, pathMode);
    QFETCH(QString, beside);
    QFETCH(int, besideMode);
    QFETCH(int, fileMode);
    QFETCH(QString, refused);
    QFETCH(bool, linked);
    QFETCH(QStringList, lines);
    QCOMPARE(run({QStringLiteral("--seed-database")}), 0);
    // The picker's own folder and file get modes that others cannot write to, so a refusal in a
    // row comes from the provider's modes alone.
    QString plugin = copyFile(QStringLiteral(VARN_PICKER_LIBRARY), QStringLiteral("copy"), 0755, 0755);
    const QString besideFile = copyFile(beside == QLatin1String("reference") ? QStringLiteral(VARN_SERVICES_MODULE)
                                                                             : QStringLiteral(VARN_RECORDING_PROVIDER_FILE),
                                        QStringLiteral("copy/varn/services"), besideMode, fileMode);
    QString pathFile;
    if (pathMode != 0) {
        // The file itself has mode 0755 in every row; for this provider just the folder's mode
        // varies.
        pathFile = copyFile(QStringLiteral(VARN_RECORDING_PROVIDER_FILE), QStringLiteral("path"), pathMode, 0755);
        m_environment.insert(QStringLiteral("VARN_SERVICE_PATH"), m_dir->filePath(QStringLiteral("path")));
    }
    // One variable for the whole run: where both places hold a recording provider, both refuse the
    // same service.
    m_environment.insert(QStringLiteral("VARN_RECORDING_REFUSED"), refused);
    if (linked) {
        const QString link = m_dir->filePath(QStringLiteral("link/") + QFileInfo(plugin).fileName());
        QVERIFY(QDir().mkpath(QFileInfo(link).absolutePath()));
        QVERIFY(QFile::link(plugin, link));
        // From here on the link stands for the picker. Its own path must show in the picker line,
        // while $BESIDE still lies next to the copy it points to.
        plugin = link;
    }

    const int status = run({QStringLiteral("--check"), QStringLiteral("--plugin"), plugin});

    // The lines are changed in place, so that what is compared below holds the real paths.
    for (QString &line : lines) {
        line.replace(QLatin1String("$PATH"), pathFile)
            .replace(QLatin1String("$BESIDE"), besideFile)
            .replace(QLatin1String("$DIR"), m_dir->path());
    }
    // A row ends in a FAIL line exactly when its check is to fail, so the expected exit code
    // follows from it.
    const bool fails = lines.constLast().startsWith(QLatin1String("FAIL"));
    QCOMPARE(status, fails ? 1 : 0);
    const QStringList printed = checkLines();
    // The first line is about the host settings and the second about the picker, so the provider
    // lines start at index 2.
    QCOMPARE(printed.value(1), QStringLiteral("ok    picker library: loaded %1").arg(plugin));
    QCOMPARE(printed.mid(2, lines.size()), lines);
    // After a failure nothing more may follow, so the output is the row's lines and the two before
    // them. A passing check goes on with database, query and settings store, of which just the
    // closing line is compared.
    if (fails)
        QCOMPARE(printed.size(), lines.size() + 2);
    else
        QCOMPARE(printed.constLast(), QStringLiteral("Every check passed."));
}

// The user's file, then each folder of XDG_CONFIG_DIRS.
void TestVarnHost::checkFindsTheSettingsAsQStandardPaths_data()
{
    QTest::addColumn<QStringList>("folders"); // configuration folders holding varn/varn-host.conf
    QTest::addColumn<QString>("read");

    QTest::newRow("a system-wide folder") << QStringList{QStringLiteral("site")} << QStringLiteral("site");
    QTest::newRow("the first system-wide folder")
        << QStringList{QStringLiteral("site"), QStringLiteral("vendor")} << QStringLiteral("site");
    // All three folders hold a file here, so the row shows the full order: the user's folder, then
    // site, then vendor.
    QTest::newRow("the user's file over them")
        << QStringList{QStringLiteral("config"), QStringLiteral("site"), QStringLiteral("vendor")} << QStringLiteral("config");
}

void TestVarnHost::checkFindsTheSettingsAsQStandardPaths()
{
    QFETCH(QStringList, folders);
    QFETCH(QString, read);
    // site stands before vendor and wins where both hold a file. The user's folder is not listed,
    // as init gives it through XDG_CONFIG_HOME.
    m_environment.insert(QStringLiteral("XDG_CONFIG_DIRS"),
                         m_dir->filePath(QStringLiteral("site")) + u':' + m_dir->filePath(QStringLiteral("vendor")));
    // Each file names a database of its own folder's name.
    for (const QString &folder : folders) {
        writeFile(folder + QStringLiteral("/varn/varn-host.conf"),
                  "[Database]\nName=" + m_dir->filePath(folder + QStringLiteral(".sqlite")).toUtf8() + "\n");
    }

    // None of the databases named in the files exists, so the check has to end with 1.
    QCOMPARE(run({QStringLiteral("--check")}), 1);

    QCOMPARE(checkLines().value(0),
             QStringLiteral("ok    host settings: read %1").arg(m_dir->filePath(read + QStringLiteral("/varn/varn-host.conf"))));
    // The failing database line names the path from the file that was read, which shows that its
    // content was used and not just its place reported.
    QVERIFY2(m_stdout.contains(m_dir->filePath(read + QStringLiteral(".sqlite"))), qPrintable(m_stdout));
}

// XDG_CONFIG_DIRS unset: the system's own /etc/xdg, which the test covers
// with a file system of its own in a mount namespace of its own, so that the
// machine's /etc is never written.
void TestVarnHost::checkReadsSystemWideSettingsFromEtcXdg_data()
{
    QTest::addColumn<bool>("userFile");
    QTest::addColumn<QString>("read");

    QTest::newRow("/etc/xdg") << false << QStringLiteral("/etc/xdg/varn/varn-host.conf");
    // Both files exist in this row, and the user's must win; $DIR is filled in by the test.
    QTest::newRow("the user's file over /etc/xdg") << true << QStringLiteral("$DIR/config/varn/varn-host.conf");
}

void TestVarnHost::checkReadsSystemWideSettingsFromEtcXdg()
{
    QFETCH(bool, userFile);
    QFETCH(QString, read);
    if (geteuid() != 0)
        QSKIP("only root can cover /etc/xdg with a file system of its own, in a mount namespace of its own");
    if (!QFileInfo(QStringLiteral("/etc/xdg")).isDir())
        QSKIP("this machine has no /etc/xdg to cover");
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        QSKIP("no unshare (package util-linux) to make a mount namespace with");
    // init pointed it at a folder of the test's own. Only with the variable unset does the XDG
    // default /etc/xdg apply.
    m_environment.remove(QStringLiteral("XDG_CONFIG_DIRS"));
    // Written to the temporary folder first and copied later by the script, because the file
    // system over /etc/xdg exists just inside the namespace.
    const QString system = writeFile(QStringLiteral("system.conf"),
                                     "[Database]\nName=" + m_dir->filePath(QStringLiteral("system.sqlite")).toUtf8() + "\n");
    // XDG_CONFIG_HOME still points to the config folder, so this is the user's own file, and it
    // names another database than the system-wide one.
    if (userFile)
        writeFile(QStringLiteral("config/varn/varn-host.conf"),
                  "[Database]\nName=" + m_dir->filePath(QStringLiteral("user.sqlite")).toUtf8() + "\n");
    // The namespace's mounts are private to it (unshare's default) and go with it.
    const QString script = QStringLiteral(
        "mount -t tmpfs varn-test-xdg /etc/xdg && mkdir /etc/xdg/varn && cp \"$1\" /etc/xdg/varn/varn-host.conf && "
        "exec \"$2\" --check");
    // sh -c takes the argument after the script as $0, which the second sh fills; $1 is then the
    // settings file and $2 the host. exec puts the host in the shell's place, so run gets the
    // host's own exit code.
    const int status = run(unshare, {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                                     QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"), system,
                                     QStringLiteral(VARN_HOST_EXECUTABLE)});
    // varn-host's first line comes whatever the check finds; without it the
    // namespace or its file system could not be made.
    if (m_stdout.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no mount namespace with a file system over /etc/xdg could be made here: ")
                         + m_stderr.trimmed()));

    // Neither system.sqlite nor user.sqlite exists, so the check fails at the database, after the
    // settings line that matters here.
    QCOMPARE(status, 1);
    QCOMPARE(checkLines().value(0),
             QStringLiteral("ok    host settings: read %1").arg(read.replace(QLatin1String("$DIR"), m_dir->path())));
    // The database's name tells which of the two files was used, whatever path the first line
    // gives.
    QVERIFY2(m_stdout.contains(m_dir->filePath(userFile ? QStringLiteral("user.sqlite") : QStringLiteral("system.sqlite"))),
             qPrintable(m_stdout));
}

QTEST_MAIN(TestVarnHost)
#include "tst_varnhost.moc"
