#include "HostSettings.h"
#include "SampleDatabase.h"
#include "dataset/TClientDataSet.h"

#include <varn/servicefactory.h>

#include <QApplication>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QFile>
#include <QJsonArray>
#include <QMessageBox>
#include <QPluginLoader>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The picker's query for one instrument, character for character.
QString pickerQuery(int instId)
{
    return QStringLiteral(" select distinct ExamName, r.OrderNo from Lis_InstOrder l,Ris_OrderToItem r  where "
                          "l.HisOrderCode = r.HisOrderCode and l.InstId = ")
        + QString::number(instId) + QStringLiteral(" Order by r.OrderNo ");
}

struct Rows
{
    QStringList fields;
    QStringList names;
    QList<int> orderNumbers;
};

} // namespace

// Loads the built provider module as the picker's automation layer would and
// calls the services late-bound, by member name, against a real SQLite file
// and INI file in a temporary folder.
class TestVarnServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void metadataNamesTheServices();
    void createsEachService_data();
    void createsEachService();
    void unknownIdGivesNull_data();
    void unknownIdGivesNull();

    void pickerQueryListsItemsInOrder_data();
    void pickerQueryListsItemsInOrder();
    void sameNameUnderTwoOrderNumbers();
    void trailingBlanksKept();
    void emptyInstrumentKeepsFields();
    void cellsKeepTheirTypes();
    void badQueryThrows();
    void unopenableDatabaseThrows_data();
    void unopenableDatabaseThrows();
    void eachServiceHasItsOwnConnection();

    void iniInfoRoundTrip();
    void iniInfoAbsentIsEmpty();
    void iniInfoReadsStoredText();
    void promptShowsWarningBox();
    void displayStyleFromSettings();

private:
    void writeConfig(const QByteArray &extra = QByteArray());
    std::unique_ptr<QObject> create(const QString &progId);
    QVariant call(QObject *service, const char *member, const QVariantList &arguments = {});
    Rows query(const QString &sql);
    QString failureOf(const std::function<void()> &action);

    QPluginLoader m_loader{QStringLiteral(VARN_SERVICES_MODULE)};
    VarnServiceFactory *m_factory = nullptr;
    QTemporaryDir m_sampleDir;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestVarnServices::initTestCase()
{
    QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
    m_factory = qobject_cast<VarnServiceFactory *>(m_loader.instance());
    QVERIFY(m_factory);
    QVERIFY(m_sampleDir.isValid());
    QFile seedConfig(m_sampleDir.filePath(QStringLiteral("seed.conf")));
    QVERIFY(seedConfig.open(QIODevice::WriteOnly));
    seedConfig.write("[Database]\nName=" + m_sampleDir.filePath(QStringLiteral("sample.sqlite")).toUtf8() + "\n");
    seedConfig.close();
    QVERIFY(SampleDatabase::seedIfMissing(HostSettings(seedConfig.fileName())));
}

void TestVarnServices::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    writeConfig();
}

void TestVarnServices::cleanup()
{
    qunsetenv("VARN_HOST_CONFIG");
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Every test gets the sample database seeded once for all and an INI file
// of its own.
void TestVarnServices::writeConfig(const QByteArray &extra)
{
    QFile file(m_dir->filePath(QStringLiteral("host.conf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Database]\nName=" + m_sampleDir.filePath(QStringLiteral("sample.sqlite")).toUtf8() + "\n"
               "[Common]\nIniFile=" + m_dir->filePath(QStringLiteral("varn.ini")).toUtf8() + "\n" + extra);
    file.close();
    qputenv("VARN_HOST_CONFIG", file.fileName().toUtf8());
}

std::unique_ptr<QObject> TestVarnServices::create(const QString &progId)
{
    return std::unique_ptr<QObject>(m_factory->createService(progId));
}

QVariant TestVarnServices::call(QObject *service, const char *member, const QVariantList &arguments)
{
    // The same late binding as the picker's: find the member by name and
    // argument count, convert each argument to its parameter's type.
    const QMetaObject *meta = service->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != member || method.parameterCount() != arguments.size())
            continue;
        QVariantList converted = arguments;
        QGenericArgument args[3];
        for (int p = 0; p < arguments.size(); ++p) {
            converted[p].convert(method.parameterMetaType(p));
            args[p] = QGenericArgument(method.parameterMetaType(p).name(), converted[p].constData());
        }
        QVariant result;
        const bool returnsVariant = method.returnMetaType() == QMetaType::fromType<QVariant>();
        const bool invoked = returnsVariant
            ? method.invoke(service, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result), args[0], args[1], args[2])
            : method.invoke(service, Qt::DirectConnection, args[0], args[1], args[2]);
        if (!invoked)
            qFatal("could not invoke %s", member);
        return result;
    }
    qFatal("no member %s with %d arguments", member, int(arguments.size()));
    return {};
}

Rows TestVarnServices::query(const QString &sql)
{
    auto dataCtrl = create(QStringLiteral("Varn.DataCtrl"));
    const QVariant packet = call(dataCtrl.get(), "OpenSQL", {sql});
    Rows rows;
    if (packet.typeId() != QMetaType::QByteArray)
        return rows;
    TClientDataSet dataSet;
    dataSet.loadFromPacket(packet.toByteArray());
    rows.fields = dataSet.fieldNames();
    const int name = dataSet.fieldByName(QStringLiteral("ExamName"));
    const int orderNo = dataSet.fieldByName(QStringLiteral("OrderNo"));
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        rows.names.append(dataSet.asText(name));
        rows.orderNumbers.append(dataSet.asText(orderNo).toInt());
    }
    return rows;
}

QString TestVarnServices::failureOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

void TestVarnServices::metadataNamesTheServices()
{
    const QJsonArray ids = m_loader.metaData().value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("ProgIds")).toArray();

    QCOMPARE(ids.toVariantList(), (QVariantList{QStringLiteral("Varn.BaseInfo"), QStringLiteral("Varn.Common"),
                                                QStringLiteral("Varn.DataCtrl"), QStringLiteral("Varn.Settings")}));
}

void TestVarnServices::createsEachService_data()
{
    QTest::addColumn<QString>("progId");
    QTest::addColumn<QStringList>("members");

    QTest::newRow("BaseInfo") << QStringLiteral("Varn.BaseInfo") << QStringList{QStringLiteral("DisplayStyle()")};
    QTest::newRow("Common") << QStringLiteral("Varn.Common")
                            << QStringList{QStringLiteral("IniInfo(QString,QString)"),
                                           QStringLiteral("setIniInfo(QString,QString,int)"),
                                           QStringLiteral("Prompt(QString)")};
    QTest::newRow("DataCtrl") << QStringLiteral("Varn.DataCtrl") << QStringList{QStringLiteral("OpenSQL(QString)")};
    QTest::newRow("Settings") << QStringLiteral("Varn.Settings") << QStringList();
}

void TestVarnServices::createsEachService()
{
    QFETCH(QString, progId);
    QFETCH(QStringList, members);

    const auto service = create(progId);

    QVERIFY(service);
    QVERIFY(!service->parent());
    const QMetaObject *meta = service->metaObject();
    QStringList found;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        found.append(QString::fromLatin1(meta->method(i).methodSignature()));
    QCOMPARE(found, members);
}

void TestVarnServices::unknownIdGivesNull_data()
{
    QTest::addColumn<QString>("progId");
    QTest::newRow("other service") << QStringLiteral("Varn.Printer");
    QTest::newRow("case differs") << QStringLiteral("varn.common");
    QTest::newRow("trailing blank") << QStringLiteral("Varn.Common ");
    QTest::newRow("empty") << QString();
}

void TestVarnServices::unknownIdGivesNull()
{
    QFETCH(QString, progId);

    QVERIFY(!create(progId));
}

void TestVarnServices::pickerQueryListsItemsInOrder_data()
{
    QTest::addColumn<int>("instId");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    QTest::newRow("1 biochemistry") << 1 << 61 << QStringLiteral("丙氨酸氨基转移酶") << QStringLiteral("抗链球菌溶血素O");
    QTest::newRow("2 haematology") << 2 << 31 << QStringLiteral("白细胞计数") << QStringLiteral("未成熟网织红细胞指数");
    QTest::newRow("6 microbiology") << 6 << 241 << QStringLiteral("血培养(需氧)") << QStringLiteral("阿尼芬净(真菌药敏)");
    QTest::newRow("7 CT") << 7 << 37 << QStringLiteral("头颅CT平扫") << QStringLiteral("CT三维重建");
    QTest::newRow("10 ultrasound") << 10 << 30 << QStringLiteral("肝胆胰脾彩超") << QStringLiteral("经颅多普勒");
}

void TestVarnServices::pickerQueryListsItemsInOrder()
{
    QFETCH(int, instId);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);

    const Rows rows = query(pickerQuery(instId));

    QCOMPARE(rows.names.size(), count);
    QCOMPARE(rows.names.first(), first);
    QCOMPARE(rows.names.last(), last);
    QVERIFY(std::is_sorted(rows.orderNumbers.cbegin(), rows.orderNumbers.cend()));
}

void TestVarnServices::sameNameUnderTwoOrderNumbers()
{
    const Rows rows = query(pickerQuery(1));

    const QString aspartate = QStringLiteral("天门冬氨酸氨基转移酶");
    QCOMPARE(rows.names.count(aspartate), 2);
    QCOMPARE(rows.orderNumbers.at(rows.names.indexOf(aspartate)), 2);
    QCOMPARE(rows.orderNumbers.at(rows.names.lastIndexOf(aspartate)), 45);
    // Ordered under two codes with one order number, an item is listed once.
    QCOMPARE(rows.names.count(QStringLiteral("葡萄糖")), 1);
}

void TestVarnServices::trailingBlanksKept()
{
    const Rows rows = query(pickerQuery(3));

    QVERIFY(rows.names.contains(QStringLiteral("尿胆原  ")));
    QVERIFY(!rows.names.contains(QStringLiteral("尿胆原")));
}

void TestVarnServices::emptyInstrumentKeepsFields()
{
    const Rows rows = query(pickerQuery(11));

    QCOMPARE(rows.fields, (QStringList{QStringLiteral("ExamName"), QStringLiteral("OrderNo")}));
    QVERIFY(rows.names.isEmpty());
    QVERIFY(query(pickerQuery(-5)).names.isEmpty());
}

void TestVarnServices::cellsKeepTheirTypes()
{
    auto dataCtrl = create(QStringLiteral("Varn.DataCtrl"));

    const QVariant packet = call(dataCtrl.get(), "OpenSQL",
                                 {QStringLiteral("select 7 as Whole, 2.5 as Fraction, '检查' as Name, null as Missing")});

    QCOMPARE(packet.typeId(), QMetaType::QByteArray);
    const QCborMap map = QCborValue::fromCbor(packet.toByteArray()).toMap();
    QCOMPARE(map.value(QStringLiteral("fields")).toArray().toVariantList(),
             (QVariantList{QStringLiteral("Whole"), QStringLiteral("Fraction"), QStringLiteral("Name"), QStringLiteral("Missing")}));
    const QCborArray rows = map.value(QStringLiteral("rows")).toArray();
    QCOMPARE(rows.size(), 1);
    const QCborArray cells = rows.at(0).toArray();
    QCOMPARE(cells.at(0), QCborValue(7));
    QCOMPARE(cells.at(1), QCborValue(2.5));
    QCOMPARE(cells.at(2), QCborValue(QStringLiteral("检查")));
    QVERIFY(cells.at(3).isNull());
}

void TestVarnServices::badQueryThrows()
{
    auto dataCtrl = create(QStringLiteral("Varn.DataCtrl"));

    const QString message = failureOf([&] { call(dataCtrl.get(), "OpenSQL", {QStringLiteral("select * from Lis_Missing")}); });

    QVERIFY2(message.startsWith(QStringLiteral("The query failed: ")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("no such table: Lis_Missing")), qPrintable(message));
    // The service stays usable after a failed query.
    QCOMPARE(call(dataCtrl.get(), "OpenSQL", {pickerQuery(11)}).typeId(), QMetaType::QByteArray);
}

void TestVarnServices::unopenableDatabaseThrows_data()
{
    QTest::addColumn<QByteArray>("driver");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("driverMessage");

    QTest::newRow("missing folder") << QByteArray("QSQLITE") << QStringLiteral("/nonexistent/varn/sample.sqlite")
                                    << QStringLiteral("unable to open database file");
    QTest::newRow("driver not installed") << QByteArray("QNOSUCHDRIVER") << QStringLiteral("his")
                                          << QStringLiteral("Driver not loaded");
}

void TestVarnServices::unopenableDatabaseThrows()
{
    QFETCH(QByteArray, driver);
    QFETCH(QString, name);
    QFETCH(QString, driverMessage);
    QFile file(m_dir->filePath(QStringLiteral("host.conf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Database]\nDriver=" + driver + "\nName=" + name.toUtf8() + "\n");
    file.close();
    if (driver != "QSQLITE") {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("QNOSUCHDRIVER")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("available drivers")));
    }
    auto dataCtrl = create(QStringLiteral("Varn.DataCtrl"));

    const QString message = failureOf([&] { call(dataCtrl.get(), "OpenSQL", {pickerQuery(1)}); });

    const QString opening = QStringLiteral("Could not open the database \"%1\" (%2): ").arg(name, QString::fromLatin1(driver));
    QVERIFY2(message.startsWith(opening), qPrintable(message));
    QVERIFY2(message.contains(driverMessage), qPrintable(message));
}

void TestVarnServices::eachServiceHasItsOwnConnection()
{
    const QStringList before = QSqlDatabase::connectionNames();
    {
        auto first = create(QStringLiteral("Varn.DataCtrl"));
        auto second = create(QStringLiteral("Varn.DataCtrl"));
        QCOMPARE(QSqlDatabase::connectionNames().size(), before.size());

        call(first.get(), "OpenSQL", {pickerQuery(2)});
        call(second.get(), "OpenSQL", {pickerQuery(2)});
        call(first.get(), "OpenSQL", {pickerQuery(3)});

        QCOMPARE(QSqlDatabase::connectionNames().size(), before.size() + 2);
    }
    QCOMPARE(QSqlDatabase::connectionNames(), before);
}

void TestVarnServices::iniInfoRoundTrip()
{
    const QString section = QStringLiteral("选择检查收费项目");
    {
        auto common = create(QStringLiteral("Varn.Common"));
        call(common.get(), "setIniInfo", {section, QStringLiteral("FormLeft"), 203});
        call(common.get(), "setIniInfo", {section, QStringLiteral("FormTop"), -15});
    }

    auto common = create(QStringLiteral("Varn.Common"));
    QCOMPARE(call(common.get(), "IniInfo", {section, QStringLiteral("FormLeft")}).toString(), QStringLiteral("203"));
    QCOMPARE(call(common.get(), "IniInfo", {section, QStringLiteral("FormTop")}).toInt(), -15);
    QFile file(m_dir->filePath(QStringLiteral("varn.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("[选择检查收费项目]\nFormLeft=203\nFormTop=-15\n"));
}

void TestVarnServices::iniInfoAbsentIsEmpty()
{
    auto common = create(QStringLiteral("Varn.Common"));
    const QString section = QStringLiteral("选择检查收费项目");

    const QVariant missingFile = call(common.get(), "IniInfo", {section, QStringLiteral("FormWidth")});
    call(common.get(), "setIniInfo", {section, QStringLiteral("FormLeft"), 1});
    const QVariant missingKey = call(common.get(), "IniInfo", {section, QStringLiteral("FormWidth")});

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

    QCOMPARE(value.typeId(), QMetaType::QString);
    QCOMPARE(value.toString(), QStringLiteral("宽"));
}

void TestVarnServices::promptShowsWarningBox()
{
    auto common = create(QStringLiteral("Varn.Common"));
    const QString message = QStringLiteral("无法连接数据库");
    QString title;
    QString text;
    QString objectName;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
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

void TestVarnServices::displayStyleFromSettings()
{
    auto defaults = create(QStringLiteral("Varn.BaseInfo"));
    writeConfig("[BaseInfo]\nDisplayStyle=3\n");
    auto configured = create(QStringLiteral("Varn.BaseInfo"));

    QCOMPARE(call(defaults.get(), "DisplayStyle").toInt(), 0);
    const QVariant style = call(configured.get(), "DisplayStyle");
    bool ok = false;
    QCOMPARE(style.toInt(&ok), 3);
    QVERIFY(ok);
}

QTEST_MAIN(TestVarnServices)
#include "tst_varnservices.moc"
