// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Whole picks as a user makes them: the reference host's window, the picker
// library loaded by path as varn-host loads it, its real varnservices
// provider beside it, a real INI file and a real database on each backend.
#include "ExamTextEdit.h"
#include "ExpectedQuery.h"
#include "HostWindow.h"
#include "IniFile.h"
#include "ListProbe.h"
#include "PickerLibrary.h"
#include "TestDatabase.h"
#include "TestPostgresServer.h"

#include <QApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace varn::hostfamily;

namespace {

// Every failure test expects the prompt to start with this, with "Could not open the database " or
// "The query failed: " following directly.
const QString failurePrefix = QStringLiteral("调用com_Tolvane_Exam.dll时出现如下的错误：");
const QString placementSection = QStringLiteral("选择检查收费项目");
// Sample database that initTestCase creates once per backend and the tests share; the tests with
// missing tables use varn_empty instead.
const QString databaseName = QStringLiteral("varn_e2e");

// What DataCtrl logs of each query it receives, and what Prompt tells the
// user (on the offscreen platform it shows no box), while a test listens.
QStringList receivedQueries;
// Cleared by each clickPick, whereas receivedQueries is cleared only in init and so covers a whole
// test row.
QStringList prompts;
// Handler that was in place before recordMessages; messages are passed on to it, and
// cleanupTestCase puts it back.
QtMessageHandler defaultHandler = nullptr;

// Sorts messages by logging category and passes each one on, so recording takes nothing away from
// the normal test output.
void recordMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // "OpenSQL: " is 9 characters long, so mid(9) leaves the bare query text.
    if (qstrcmp(context.category, "varn.hostfamily.datactrl") == 0 && message.startsWith(QLatin1String("OpenSQL: ")))
        receivedQueries.append(message.mid(9));
    if (qstrcmp(context.category, "varn.hostfamily.prompt") == 0)
        prompts.append(message);
    defaultHandler(type, context, message);
}

// Finds a visible top-level window by object name, or returns null. A window that is hidden but
// not yet deleted does not count.
QWidget *topLevel(const QString &objectName)
{
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (widget->objectName() == objectName && widget->isVisible())
            return widget;
    }
    return nullptr;
}

// One step of a user inside the picker: "text N" or "zone N" clicks item N
// on its text or in its check-box zone, "key K" presses a key on the list,
// "ok" and "cancel" click the buttons.
void perform(const QString &step, QWidget *picker)
{
    // A failed QVERIFY2 returns from perform only. The test is marked failed, but the caller goes
    // on to its next step, so a later "ok" or "cancel" can still end the modal run.
    const ListProbe list(picker->findChild<QWidget *>(QStringLiteral("lstcbSampleDetail")));
    QVERIFY2(list.widget(), "the picker has no list");
    // "key Down" splits into verb "key" and argument "Down"; "ok" has an empty argument.
    const QString verb = step.section(u' ', 0, 0);
    const QString argument = step.section(u' ', 1);
    if (verb == QLatin1String("text") || verb == QLatin1String("zone")) {
        const int index = argument.toInt();
        QVERIFY2(index < list.count(), qPrintable(step));
        // Apart in time, so that clicks on one item are never a double click.
        QTest::mouseClick(list.widget(), Qt::LeftButton, {},
                          verb == QLatin1String("text") ? list.onText(index) : list.inCheckZone(index), 300);
    } else if (verb == QLatin1String("key")) {
        static const QHash<QString, Qt::Key> keys{{QStringLiteral("Down"), Qt::Key_Down},
                                                  {QStringLiteral("Up"), Qt::Key_Up},
                                                  {QStringLiteral("Space"), Qt::Key_Space},
                                                  {QStringLiteral("Return"), Qt::Key_Return},
                                                  {QStringLiteral("Escape"), Qt::Key_Escape}};
        // keys.value() would turn an unknown name into key code 0, so a misspelt step is failed
        // here by its own text.
        QVERIFY2(keys.contains(argument), qPrintable(step));
        QTest::keyClick(list.widget(), keys.value(argument));
    } else {
        // Whatever is not "text", "zone" or "key" ends up here, and of those verbs only "ok" means
        // btnSure.
        QWidget *button = picker->findChild<QWidget *>(verb == QLatin1String("ok") ? QStringLiteral("btnSure")
                                                                                   : QStringLiteral("suiButton2"));
        QVERIFY2(button, qPrintable(step));
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

} // namespace

// Each test writes a host configuration with useBackend or useDatabase, builds a HostWindow whose
// callback calls the loaded library, and drives it through clickPick. It then checks the prompts,
// the text field and the status label. The library, the sample databases and the message handler
// are shared by the whole run; the INI file is new for each row.
class TestE2EPick : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pick_data();
    void pick();
    void queryReachesTheDatabaseUnchanged_data();
    void queryReachesTheDatabaseUnchanged();
    void placementWrittenToTheIniFile();
    void databaseFailureReachesTheUser_data();
    void databaseFailureReachesTheUser();
    void serverStoppedMidRun();

private:
    static void addBackendColumn();
    void useDatabase(const QByteArray &databaseSection);
    void useBackend(const QString &backend);
    // Clicks the host's button and, once the picker is up inside its modal
    // run, runs during (if any) on it. Returns what Prompt told the user
    // meanwhile, empty when nothing.
    QString clickPick(HostWindow &host, const std::function<void(QWidget *picker)> &during);
    static QString field(HostWindow &host);
    static QString status(HostWindow &host);

    // Declared before m_picker, so it is destroyed after it: the databases, INI files and host
    // configuration in it stay on disk while the library object exists.
    QTemporaryDir m_dir;
    // Only takes the path here; initTestCase calls load() once the environment is set.
    PickerLibrary m_picker{QStringLiteral(VARN_PICKER_LIBRARY)};
    QString m_iniPath;
};

// The order matters: the environment is set before the library loads, so whatever it reads while
// loading already points into m_dir.
void TestE2EPick::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Nothing of the machine's own settings, data or providers takes part.
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
    qunsetenv("VARN_SERVICE_PATH");
    QVERIFY_THROWS_NO_EXCEPTION(m_picker.load());
    // The TestDatabase object is a temporary, yet the database stays: useBackend later names the
    // same backend, database and directory just to get its settings.
    for (const QString &backend : TestDatabase::backends())
        QVERIFY_THROWS_NO_EXCEPTION(TestDatabase(backend, databaseName, m_dir.path()).createSample());
    // Turns on the debug messages of the category from which recordMessages takes the queries.
    QLoggingCategory::setFilterRules(QStringLiteral("varn.hostfamily.datactrl.debug=true"));
    defaultHandler = qInstallMessageHandler(recordMessages);
}

void TestE2EPick::cleanupTestCase()
{
    qInstallMessageHandler(defaultHandler);
}

void TestE2EPick::init()
{
    // Being static, the counter runs on across all tests and rows, giving varn-1.ini, varn-2.ini
    // and so on. A placement saved by one row thus cannot move the picker in the next.
    static int testCount = 0;
    m_iniPath = m_dir.filePath(QStringLiteral("varn-%1.ini").arg(++testCount));
    receivedQueries.clear();
}

// Runs after each row, failed ones included. The wrong password of one row must not reach the
// next, and once the library has freed its window no top-level widget may remain, the host being a
// local of the test that has already gone.
void TestE2EPick::cleanup()
{
    m_picker.freeVarnImeWindow();
    qunsetenv("PGPASSWORD");
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestE2EPick::addBackendColumn()
{
    QTest::addColumn<QString>("backend");
}

// databaseSection must end with a newline, because "[Common]" is appended straight after it.
// IniFile directs the picker's settings to this row's own file.
void TestE2EPick::useDatabase(const QByteArray &databaseSection)
{
    const QByteArray content = databaseSection + "[Common]\nIniFile=" + m_iniPath.toUtf8() + "\n";
    qputenv("VARN_HOST_CONFIG", TestDatabase::writeHostConfig(m_dir.path(), content).toUtf8());
}

void TestE2EPick::useBackend(const QString &backend)
{
    useDatabase(TestDatabase(backend, databaseName, m_dir.path()).settingsSection());
}

// The whole pick runs inside the mouse click, which returns only when the modal run is over. Both
// timers must therefore be running before the click; they fire in the nested event loop.
QString TestE2EPick::clickPick(HostWindow &host, const std::function<void(QWidget *picker)> &during)
{
    prompts.clear();
    // Set before during is called, so later ticks leave the picker alone even while it is still
    // visible or during is still processing events.
    bool acted = false;
    bool timedOut = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (QWidget *picker = topLevel(QStringLiteral("FormSelectSample")); picker && !acted && during) {
            acted = true;
            during(picker);
        }
    });
    // Looks every 20 ms for a visible picker. With an empty during nothing acts on it, which suits
    // the failure tests, where none should appear.
    poll.start(20);
    // A run that nothing ends would hang the test; it is cancelled and fails.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, this, [&] {
        // Recorded even if there is no picker to close, so an overlong run fails in either case.
        timedOut = true;
        if (QWidget *picker = topLevel(QStringLiteral("FormSelectSample")))
            picker->close();
    });
    watchdog.start(30000);

    QTest::mouseClick(host.findChild<QPushButton *>(QStringLiteral("pickButton")), Qt::LeftButton);

    // QFAIL contains a plain return, which a function returning QString cannot use. qFail only
    // records the failure, and the prompts are still returned.
    if (timedOut)
        QTest::qFail("the pick did not end by itself and was cancelled", __FILE__, __LINE__);
    return prompts.join(u'\n');
}

QString TestE2EPick::field(HostWindow &host)
{
    return host.findChild<ExamTextEdit *>(QStringLiteral("examTextEdit"))->text();
}

QString TestE2EPick::status(HostWindow &host)
{
    return host.findChild<QLabel *>(QStringLiteral("statusLabel"))->text();
}

// Seven rows per backend, with the same expected text for each backend.
void TestE2EPick::pick_data()
{
    addBackendColumn();
    QTest::addColumn<QString>("instIdText");
    QTest::addColumn<QString>("initialText");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("fieldAfter");

    // Instrument 2 lists 白细胞计数, 中性粒细胞百分比, 淋巴细胞百分比, 单核细胞百分比, ...
    for (const QString &backend : TestDatabase::backends()) {
        // Fills in the backend column; the caller streams the other four in the order in which
        // they were added.
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s: %s", qPrintable(backend), name) << backend;
        };
        // Item 2 is ticked before item 0, yet the expected text has item 0 first: names come in
        // list order, not click order.
        row("mouse on text and check box, OK") << "2"
                                               << "" << QStringList{"text 2", "zone 0", "ok"} << "白细胞计数;淋巴细胞百分比";
        // The first Down goes to item 0, which Space ticks. Two more reach item 2, and Return
        // ticks that one as well as confirming, so no second Space is needed.
        row("arrows and Space, Enter") << "2"
                                       << "" << QStringList{"key Down", "key Space", "key Down", "key Down", "key Return"}
                                       << "白细胞计数;淋巴细胞百分比";
        // The field's text ticks items 0 and 3 on opening; the click on zone 0 unticks the first
        // and leaves only item 3.
        row("field ticks, a click unticks, OK") << "2"
                                                << "白细胞计数;单核细胞百分比" << QStringList{"zone 0", "ok"} << "单核细胞百分比";
        // The two blanks at the end belong to the item's name and must reach the field untrimmed.
        row("trailing blanks kept") << "3"
                                    << "" << QStringList{"text 9", "ok"} << "尿胆原  ";
        // Confirming an empty selection leaves the old text rather than clearing the field.
        row("OK with nothing ticked") << "2"
                                      << "原文" << QStringList{"ok"} << "原文";
        row("Cancel") << "2"
                      << "原文" << QStringList{"text 1", "cancel"} << "原文";
        row("Escape") << "2"
                      << "原文" << QStringList{"key Down", "key Space", "key Escape"} << "原文";
    }
}

void TestE2EPick::pick()
{
    QFETCH(QString, backend);
    QFETCH(QString, instIdText);
    QFETCH(QString, initialText);
    QFETCH(QStringList, steps);
    QFETCH(QString, fieldAfter);
    useBackend(backend);
    // The host knows the library only through this callback, which passes its target object and
    // instrument id on.
    HostWindow host([this](QObject *target, const QString &id) { return m_picker.showVarnImeWindow(target, id); });
    host.setInstIdText(instIdText);
    host.setExamText(initialText);
    host.show();

    const QString prompt = clickPick(host, [&](QWidget *picker) {
        for (const QString &step : steps)
            perform(step, picker);
    });

    QVERIFY2(prompt.isEmpty(), qPrintable(prompt));
    QCOMPARE(field(host), fieldAfter);
    // Holds for the Cancel and Escape rows too: false stands for a failure, not for a pick given
    // up.
    QCOMPARE(status(host), QStringLiteral("ShowVarnImeWindow: true"));
    QVERIFY(!topLevel(QStringLiteral("FormSelectSample")));
}

void TestE2EPick::queryReachesTheDatabaseUnchanged_data()
{
    addBackendColumn();
    for (const QString &backend : TestDatabase::backends())
        QTest::newRow(qPrintable(backend)) << backend;
}

void TestE2EPick::queryReachesTheDatabaseUnchanged()
{
    QFETCH(QString, backend);
    useBackend(backend);
    HostWindow host([this](QObject *target, const QString &id) { return m_picker.showVarnImeWindow(target, id); });
    host.setInstIdText(QStringLiteral("6"));
    host.show();
    // The server's log spans the whole run, so its length now marks where this pick's entries
    // begin.
    const QString logBefore = backend == QLatin1String("postgresql") ? TestPostgresServer::single().log() : QString();

    clickPick(host, [](QWidget *picker) { perform(QStringLiteral("key Escape"), picker); });

    // Both backends receive exactly this text, so the same one.
    const QString query = expectedPickerQuery(6);
    // Comparing the whole list also proves that one pick sends exactly one query.
    QCOMPARE(receivedQueries, QStringList{query});
    if (backend == QLatin1String("postgresql")) {
        const QString logged = TestPostgresServer::single().log().mid(logBefore.size());
        // The newline after the query shows that the server received nothing beyond its end.
        QVERIFY2(logged.contains(QStringLiteral("statement: ") + query + u'\n'), qPrintable(logged));
    }
}

void TestE2EPick::placementWrittenToTheIniFile()
{
    useBackend(QStringLiteral("sqlite"));
    HostWindow host([this](QObject *target, const QString &id) { return m_picker.showVarnImeWindow(target, id); });
    host.show();
    // Left 123, top 77, width 640, height 480, which are the four values expected in the INI file.
    const QRect moved(123, 77, 640, 480);

    // Leaves by Escape, so the placement must be saved even when the pick is cancelled.
    clickPick(host, [&](QWidget *picker) {
        picker->setGeometry(moved);
        perform(QStringLiteral("key Escape"), picker);
    });
    QRect restored;
    clickPick(host, [&](QWidget *picker) {
        restored = picker->geometry();
        perform(QStringLiteral("cancel"), picker);
    });

    // Read after the second pick, so the values must also survive the picker being opened and
    // closed again.
    const IniFile ini(m_iniPath);
    QCOMPARE(ini.read(placementSection, QStringLiteral("FormLeft")), QStringLiteral("123"));
    QCOMPARE(ini.read(placementSection, QStringLiteral("FormTop")), QStringLiteral("77"));
    QCOMPARE(ini.read(placementSection, QStringLiteral("FormWidth")), QStringLiteral("640"));
    QCOMPARE(ini.read(placementSection, QStringLiteral("FormHeight")), QStringLiteral("480"));
    QCOMPARE(restored, moved);
}

void TestE2EPick::databaseFailureReachesTheUser_data()
{
    QTest::addColumn<QByteArray>("database");
    QTest::addColumn<QByteArray>("password"); // PGPASSWORD, or empty
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("cause");

    const QString opening = QStringLiteral("Could not open the database ");
    const QString queryFailed = QStringLiteral("The query failed: ");
    // Databases without tables: opening them works and only the query fails, hence queryFailed as
    // the opening of those two rows.
    TestDatabase sqliteEmpty(QStringLiteral("sqlite"), QStringLiteral("varn_empty"), m_dir.path());
    TestDatabase serverEmpty(QStringLiteral("postgresql"), QStringLiteral("varn_empty"), m_dir.path());
    sqliteEmpty.createEmpty();
    serverEmpty.createEmpty();

    QTest::newRow("sqlite: tables missing") << sqliteEmpty.settingsSection() << QByteArray() << queryFailed
                                            << QStringLiteral("no such table: Lis_InstOrder");
    // PostgreSQL folds unquoted names to lower case, so the table is reported as lis_instorder,
    // while SQLite repeats the name as the query spells it.
    QTest::newRow("postgresql: tables missing") << serverEmpty.settingsSection() << QByteArray() << queryFailed
                                                << QStringLiteral("relation \"lis_instorder\" does not exist");
    // A host that starts with a slash is taken as a socket directory; this one does not exist, so
    // the connection fails without a server being involved.
    QTest::newRow("postgresql: server not running")
        << QByteArray("[Database]\nDriver=QPSQL\nHost=/nonexistent\nPort=5432\nUser=varn\nName=varn_e2e\n") << QByteArray()
        << opening << QStringLiteral("Is the server running locally and accepting connections on that socket?");
    QTest::newRow("postgresql: wrong password")
        << TestPostgresServer::single().databaseSection(databaseName) << QByteArray("not-the-password") << opening
        << QStringLiteral("password authentication failed for user \"varn\"");
    QTest::newRow("postgresql: unknown database")
        << TestPostgresServer::single().databaseSection(QStringLiteral("varn_nosuch")) << QByteArray() << opening
        << QStringLiteral("database \"varn_nosuch\" does not exist");
}

void TestE2EPick::databaseFailureReachesTheUser()
{
    QFETCH(QByteArray, database);
    QFETCH(QByteArray, password);
    QFETCH(QString, opening);
    QFETCH(QString, cause);
    useDatabase(database);
    if (!password.isEmpty())
        qputenv("PGPASSWORD", password);
    HostWindow host([this](QObject *target, const QString &id) { return m_picker.showVarnImeWindow(target, id); });
    host.setExamText(QStringLiteral("原文"));
    host.show();

    // No picker should open. If one did, nothing would act on it and the watchdog would fail the
    // test after 30 seconds.
    const QString prompt = clickPick(host, nullptr);

    QVERIFY2(prompt.startsWith(failurePrefix + opening), qPrintable(prompt));
    QVERIFY2(prompt.contains(cause), qPrintable(prompt));
    // The password must not show up in the prompt. Rows without one are let through first, because
    // every string contains the empty string.
    QVERIFY(password.isEmpty() || !prompt.contains(QString::fromUtf8(password)));
    QCOMPARE(field(host), QStringLiteral("原文"));
    QCOMPARE(status(host), QStringLiteral("ShowVarnImeWindow: false"));
}

// Three picks from one host: one that works, one with the server stopped, and one after its
// restart, which must work again without reloading the library.
void TestE2EPick::serverStoppedMidRun()
{
    useBackend(QStringLiteral("postgresql"));
    HostWindow host([this](QObject *target, const QString &id) { return m_picker.showVarnImeWindow(target, id); });
    host.setInstIdText(QStringLiteral("2"));
    host.show();
    QVERIFY(clickPick(host, [](QWidget *picker) {
                perform(QStringLiteral("text 0"), picker);
                perform(QStringLiteral("ok"), picker);
            }).isEmpty());
    QCOMPARE(field(host), QStringLiteral("白细胞计数"));

    QVERIFY_THROWS_NO_EXCEPTION(TestPostgresServer::single().stop());
    const QString prompt = clickPick(host, nullptr);
    // Restarted before any check on the prompt, since a failed check returns at once and would
    // leave the server down for whatever runs next.
    QVERIFY_THROWS_NO_EXCEPTION(TestPostgresServer::single().start());

    QVERIFY2(prompt.startsWith(failurePrefix + QStringLiteral("The query failed: ")), qPrintable(prompt));
    // PostgreSQL sends this to sessions that are open when it shuts down, so the second pick must
    // have used the connection left from the first.
    QVERIFY2(prompt.contains(QStringLiteral("terminating connection due to administrator command")), qPrintable(prompt));
    QCOMPARE(field(host), QStringLiteral("白细胞计数"));
    QCOMPARE(status(host), QStringLiteral("ShowVarnImeWindow: false"));

    QVERIFY(clickPick(host, [](QWidget *picker) {
                perform(QStringLiteral("text 1"), picker);
                perform(QStringLiteral("ok"), picker);
            }).isEmpty());
    // Item 0 was ticked from the text already in the field, and the click added item 1.
    QCOMPARE(field(host), QStringLiteral("白细胞计数;中性粒细胞百分比"));
    QCOMPARE(status(host), QStringLiteral("ShowVarnImeWindow: true"));
}

QTEST_MAIN(TestE2EPick)
#include "tst_e2e_pick.moc"
