// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "ServiceModule.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QMessageBox>
#include <QMetaMethod>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// The provider module and its Common, BaseInfo and Settings services, with
// an INI file in a temporary folder. Varn.DataCtrl has tst_datactrl.
class TestVarnServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    // Runs after each test, so a variable set by one test, whether by writeConfig or directly,
    // cannot reach the next one.
    void cleanup();

    void metadataNamesTheServices();
    void createsEachService_data();
    void createsEachService();
    void unknownIdGivesNull_data();
    void unknownIdGivesNull();

    void iniInfoRoundTrip();
    void iniInfoAbsentIsEmpty();
    void iniInfoReadsStoredText();
    void iniFileAsTheSettingsNameIt_data();
    void iniFileAsTheSettingsNameIt();
    void promptShowsWarningBox();
    void promptOnOffscreenOnlyLogs();
    void displayStyleFromSettings();
    void displayStyleThatIsNoNumberFailsNamingTheKey();

private:
    static bool promptsShowABox();
    // Truncates and rewrites the same host.conf each time, so a second call in a test replaces the
    // first. The extra text lands after the Common section's IniFile line, so it has to open a
    // section of its own, as "[BaseInfo]\nDisplayStyle=3\n" does.
    void writeConfig(const QByteArray &extra = QByteArray());
    std::unique_ptr<QObject> create(const QString &progId) const { return m_module.create(progId); }
    static QVariant call(QObject *service, const char *member, const QVariantList &arguments = {})
    {
        return ServiceModule::call(service, member, arguments);
    }

    // Loaded once in initTestCase and shared by all tests; what differs between tests is the
    // folder and the environment variable.
    ServiceModule m_module;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test runs no test functions if this fails, so the tests can rely on a loaded module.
void TestVarnServices::initTestCase()
{
    const QString error = m_module.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestVarnServices::init()
{
    // Must come before writeConfig, which builds its paths from this folder. Assigning the new
    // folder also deletes the previous test's folder with its contents.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    writeConfig();
}

void TestVarnServices::cleanup()
{
    qunsetenv("VARN_HOST_CONFIG");
    // A widget left open by a test fails that test here rather than disturbing a later one.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Every test gets an INI file of its own.
void TestVarnServices::writeConfig(const QByteArray &extra)
{
    QFile file(m_dir->filePath(QStringLiteral("host.conf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Common]\nIniFile=" + m_dir->filePath(QStringLiteral("varn.ini")).toUtf8() + "\n" + extra);
    file.close();
    qputenv("VARN_HOST_CONFIG", file.fileName().toUtf8());
}

void TestVarnServices::metadataNamesTheServices()
{
    const QJsonArray ids = m_module.metaData().value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("ProgIds")).toArray();

    // The comparison is ordered and exact: a service added, dropped or moved in the metadata
    // breaks it.
    QCOMPARE(ids.toVariantList(), (QVariantList{QStringLiteral("Varn.BaseInfo"), QStringLiteral("Varn.Common"),
                                                QStringLiteral("Varn.DataCtrl"), QStringLiteral("Varn.Settings")}));
}

void TestVarnServices::createsEachService_data()
{
    QTest::addColumn<QString>("progId");
    // Full normalized signatures in the order the meta-object lists them, so changing a parameter
    // type or the order of declaration needs a change here too.
    QTest::addColumn<QStringList>("members");

    QTest::newRow("BaseInfo") << QStringLiteral("Varn.BaseInfo") << QStringList{QStringLiteral("DisplayStyle()")};
    QTest::newRow("Common") << QStringLiteral("Varn.Common")
                            << QStringList{QStringLiteral("IniInfo(QString,QString)"),
                                           QStringLiteral("setIniInfo(QString,QString,int)"), QStringLiteral("Prompt(QString)")};
    QTest::newRow("DataCtrl") << QStringLiteral("Varn.DataCtrl") << QStringList{QStringLiteral("OpenSQL(QString)")};
    // The empty list states that the service adds no methods of its own to those it inherits.
    QTest::newRow("Settings") << QStringLiteral("Varn.Settings") << QStringList();
}

void TestVarnServices::createsEachService()
{
    QFETCH(QString, progId);
    QFETCH(QStringList, members);

    const auto service = create(progId);

    QVERIFY(service);
    // The unique_ptr is the sole owner. A parent destroyed earlier would delete the service too,
    // and the pointer would then delete it again.
    QVERIFY(!service->parent());
    const QMetaObject *meta = service->metaObject();
    QStringList found;
    // Starting at methodOffset leaves out inherited methods such as deleteLater(), so only those
    // the service's own class declares are compared.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        found.append(QString::fromLatin1(meta->method(i).methodSignature()));
    QCOMPARE(found, members);
}

void TestVarnServices::unknownIdGivesNull_data()
{
    QTest::addColumn<QString>("progId");
    QTest::newRow("other service") << QStringLiteral("Varn.Printer");
    // This row and the next differ from Varn.Common only by case or a trailing space, so the
    // lookup must match ids exactly, without folding or trimming.
    QTest::newRow("case differs") << QStringLiteral("varn.common");
    QTest::newRow("trailing blank") << QStringLiteral("Varn.Common ");
    QTest::newRow("empty") << QString();
}

void TestVarnServices::unknownIdGivesNull()
{
    QFETCH(QString, progId);

    QVERIFY(!create(progId));
}

void TestVarnServices::iniInfoRoundTrip()
{
    const QString section = QStringLiteral("选择检查收费项目");
    {
        // The inner scope destroys this instance before the values are read back, so a second
        // instance must find them without help from the first one's members.
        auto common = create(QStringLiteral("Varn.Common"));
        call(common.get(), "setIniInfo", {section, QStringLiteral("FormLeft"), 203});
        call(common.get(), "setIniInfo", {section, QStringLiteral("FormTop"), -15});
    }

    auto common = create(QStringLiteral("Varn.Common"));
    QCOMPARE(call(common.get(), "IniInfo", {section, QStringLiteral("FormLeft")}).toString(), QStringLiteral("203"));
    QCOMPARE(call(common.get(), "IniInfo", {section, QStringLiteral("FormTop")}).toInt(), -15);
    QFile file(m_dir->filePath(QStringLiteral("varn.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Checks the layout as well as the values: the section name is stored readable rather than
    // escaped, keys stay in the order written, and lines end in a bare \n, since the file is
    // opened without text translation.
    QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("[选择检查收费项目]\nFormLeft=203\nFormTop=-15\n"));
}

void TestVarnServices::iniInfoAbsentIsEmpty()
{
    auto common = create(QStringLiteral("Varn.Common"));
    const QString section = QStringLiteral("选择检查收费项目");

    // At this point init has written only host.conf, so varn.ini does not exist yet. The write
    // that follows creates it with the same section but another key, which makes the second read a
    // different case of absence.
    const QVariant missingFile = call(common.get(), "IniInfo", {section, QStringLiteral("FormWidth")});
    call(common.get(), "setIniInfo", {section, QStringLiteral("FormLeft"), 1});
    const QVariant missingKey = call(common.get(), "IniInfo", {section, QStringLiteral("FormWidth")});

    // An invalid QVariant lets a caller tell an absent key from a stored empty text, while
    // toString() still gives an empty string.
    QVERIFY(!missingFile.isValid());
    QVERIFY(!missingKey.isValid());
    QCOMPARE(missingKey.toString(), QString());
}

void TestVarnServices::iniInfoReadsStoredText()
{
    QFile file(m_dir->filePath(QStringLiteral("varn.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[选择检查收费项目]\nFormWidth=宽\n");
    file.close();
    auto common = create(QStringLiteral("Varn.Common"));

    const QVariant value = call(common.get(), "IniInfo", {QStringLiteral("选择检查收费项目"), QStringLiteral("FormWidth")});

    // The value comes back as text without conversion; the caller converts it, as the round trip
    // test does with toInt() for -15.
    QCOMPARE(value.typeId(), QMetaType::QString);
    QCOMPARE(value.toString(), QStringLiteral("宽"));
}

// The store is the file that Common/IniFile names, a comma, quotes or a
// semicolon in its name included (DIR is the test's folder).
void TestVarnServices::iniFileAsTheSettingsNameIt_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("comma") << QByteArray("IniFile=DIR/varn,2.ini") << QStringLiteral("varn,2.ini");
    QTest::newRow("quotes") << QByteArray("IniFile=DIR/it's \"varn\".ini") << QStringLiteral("it's \"varn\".ini");
    // Here the outer quotes only delimit the value and are not part of the file name, whereas the
    // quotes inside the unquoted value of the row above are kept.
    QTest::newRow("semicolon, quoted") << QByteArray("IniFile=\"DIR/varn;2.ini\"") << QStringLiteral("varn;2.ini");
}

void TestVarnServices::iniFileAsTheSettingsNameIt()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, fileName);
    QFile config(m_dir->filePath(QStringLiteral("named.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("[Common]\n" + line.replace("DIR", m_dir->path().toUtf8()) + "\n");
    config.close();
    // Replaces the path that init set, and must happen before the service is created for that
    // service to use named.conf.
    qputenv("VARN_HOST_CONFIG", config.fileName().toUtf8());
    auto common = create(QStringLiteral("Varn.Common"));

    call(common.get(), "setIniInfo", {QStringLiteral("选择检查收费项目"), QStringLiteral("FormLeft"), 7});

    QFile store(m_dir->filePath(fileName));
    // ReadOnly does not create a file, so opening it proves that the service wrote under exactly
    // this name.
    QVERIFY(store.open(QIODevice::ReadOnly));
    QCOMPARE(store.readAll(), QStringLiteral("[选择检查收费项目]\nFormLeft=7\n").toUtf8());
}

// A display a user can answer a box on: the row tst_hostfamily_varnservices_x11
// runs this on an X server.
void TestVarnServices::promptShowsWarningBox()
{
    if (!promptsShowABox())
        QSKIP("no box where no one could answer it; tst_hostfamily_varnservices_x11 runs this on an X server");
    auto common = create(QStringLiteral("Varn.Common"));
    const QString message = QStringLiteral("无法连接数据库");
    QString title;
    QString text;
    QString objectName;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Queued before the call because Prompt blocks while its box is open; the timer then fires
    // inside the box's own event loop. It copies what the box shows into the locals, as the box
    // may be gone once Prompt returns, and presses Return to end it.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        objectName = box->objectName();
        icon = box->icon();
        QTest::keyClick(box, Qt::Key_Return);
    });

    call(common.get(), "Prompt", {message});

    QCOMPARE(objectName, QStringLiteral("varnPromptBox"));
    QCOMPARE(title, QStringLiteral("提示"));
    QCOMPARE(text, message);
    QCOMPARE(icon, QMessageBox::Warning);
}

// On the offscreen platform, where nothing would ever close a box, Prompt
// logs the message and returns at once.
void TestVarnServices::promptOnOffscreenOnlyLogs()
{
    if (promptsShowABox())
        QSKIP("a box is shown here; this is for the offscreen and minimal platforms");
    auto common = create(QStringLiteral("Varn.Common"));
    bool boxShown = false;
    // If a box did open, its event loop would run this timer, which records and closes it, so the
    // test fails instead of hanging.
    QTimer::singleShot(0, this, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            boxShown = true;
            box->close();
        }
    });
    // Has to precede the call. It also acts as a check: Qt Test fails the test if this exact
    // warning never arrives.
    QTest::ignoreMessage(QtWarningMsg, "无法连接数据库");

    call(common.get(), "Prompt", {QStringLiteral("无法连接数据库")});

    QVERIFY(!boxShown);
    QVERIFY(!QApplication::activeModalWidget());
}

// The two prompt tests skip on opposite results of this, so one of them runs on any platform.
bool TestVarnServices::promptsShowABox()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void TestVarnServices::displayStyleFromSettings()
{
    // Created before the file is rewritten but called after it, and still expected to give 0, so a
    // service keeps the settings it was created with. The one created after the rewrite gives 3.
    auto defaults = create(QStringLiteral("Varn.BaseInfo"));
    writeConfig("[BaseInfo]\nDisplayStyle=3\n");
    auto configured = create(QStringLiteral("Varn.BaseInfo"));

    QCOMPARE(call(defaults.get(), "DisplayStyle").toInt(), 0);
    const QVariant style = call(configured.get(), "DisplayStyle");
    bool ok = false;
    QCOMPARE(style.toInt(&ok), 3);
    QVERIFY(ok);
}

void TestVarnServices::displayStyleThatIsNoNumberFailsNamingTheKey()
{
    // The comma makes this a value that could be split into a list; the message must still quote
    // it whole, as "1,2".
    writeConfig("[BaseInfo]\nDisplayStyle=1,2\n");
    auto baseInfo = create(QStringLiteral("Varn.BaseInfo"));

    // Creation stays outside the lambda, so the failure is expected from the call and not from
    // making the service.
    const QString message = ServiceModule::failureOf([&] { call(baseInfo.get(), "DisplayStyle"); });

    // The variable still holds the path set by writeConfig, so the message has to name the very
    // file that contains the bad value.
    QCOMPARE(message, QStringLiteral("The host setting BaseInfo/DisplayStyle in \"%1\" is \"1,2\", which is not a whole number")
                          .arg(qEnvironmentVariable("VARN_HOST_CONFIG")));
}

// The message box and widget checks need a QApplication, which this macro creates when Qt Widgets
// is in use.
QTEST_MAIN(TestVarnServices)
#include "tst_varnservices.moc"
