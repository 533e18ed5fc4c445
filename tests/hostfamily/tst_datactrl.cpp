#include "ExpectedQuery.h"
#include "HostSettings.h"
#include "ServiceModule.h"
#include "TestDatabase.h"
#include "TestPostgresServer.h"
#include "dataset/TClientDataSet.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace varn::platform;
using namespace varn::hostfamily;

namespace {

struct Rows
{
    QStringList fields;
    QStringList names;
    QList<int> orderNumbers;
};

// The password of the test server's superuser, as its password file holds it.
QString serverPassword()
{
    QFile file(qEnvironmentVariable("PGPASSFILE"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll()).trimmed().section(u':', 4);
}

} // namespace

// Varn.DataCtrl of the provider module on both database backends, the
// embedded SQLite and the test PostgreSQL server, with the same sample
// database seeded on each.
class TestDataCtrl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void pickerQueryListsItemsInOrder_data();
    void pickerQueryListsItemsInOrder();
    void backendsListTheSameItems();
    void sameNameUnderTwoOrderNumbers_data();
    void sameNameUnderTwoOrderNumbers();
    void trailingBlanksKept_data();
    void trailingBlanksKept();
    void fieldsAsTheDatabaseNamesThem_data();
    void fieldsAsTheDatabaseNamesThem();
    void cellsKeepTheirTypes_data();
    void cellsKeepTheirTypes();
    void failedQueryNamesTheCause_data();
    void failedQueryNamesTheCause();
    void unopenableDatabaseNamesTheCause_data();
    void unopenableDatabaseNamesTheCause();
    void eachServiceHasItsOwnConnection_data();
    void eachServiceHasItsOwnConnection();

private:
    static void addBackendRows();
    void useDatabase(const QByteArray &databaseSection);
    void useBackend(const QString &backend);
    Rows query(const QString &sql);

    ServiceModule m_module;
    QTemporaryDir m_dir;
};

void TestDataCtrl::initTestCase()
{
    const QString error = m_module.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(m_dir.isValid());
    for (const QString &backend : TestDatabase::backends())
        QVERIFY_THROWS_NO_EXCEPTION(TestDatabase(backend, QStringLiteral("varn_datactrl"), m_dir.path()).createSample());
}

void TestDataCtrl::cleanup()
{
    qunsetenv("VARN_HOST_CONFIG");
    qunsetenv("PGPASSWORD");
}

void TestDataCtrl::addBackendRows()
{
    QTest::addColumn<QString>("backend");
    for (const QString &backend : TestDatabase::backends())
        QTest::newRow(qPrintable(backend)) << backend;
}

void TestDataCtrl::useDatabase(const QByteArray &databaseSection)
{
    qputenv("VARN_HOST_CONFIG", TestDatabase::writeHostConfig(m_dir.path(), databaseSection).toUtf8());
}

void TestDataCtrl::useBackend(const QString &backend)
{
    useDatabase(TestDatabase(backend, QStringLiteral("varn_datactrl"), m_dir.path()).settingsSection());
}

Rows TestDataCtrl::query(const QString &sql)
{
    auto dataCtrl = m_module.create(QStringLiteral("Varn.DataCtrl"));
    const QVariant packet = ServiceModule::call(dataCtrl.get(), "OpenSQL", {sql});
    Rows rows;
    if (packet.typeId() != QMetaType::QByteArray)
        return rows;
    TClientDataSet dataSet;
    dataSet.loadFromPacket(packet.toByteArray());
    rows.fields = dataSet.fieldNames();
    // Found by the picker's spelling whatever case the database answers in.
    const int name = dataSet.fieldByName(QStringLiteral("ExamName"));
    const int orderNo = dataSet.fieldByName(QStringLiteral("OrderNo"));
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        rows.names.append(dataSet.asText(name));
        rows.orderNumbers.append(dataSet.asText(orderNo).toInt());
    }
    return rows;
}

void TestDataCtrl::pickerQueryListsItemsInOrder_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<int>("instId");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    for (const QString &backend : TestDatabase::backends()) {
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s: %s", qPrintable(backend), name) << backend;
        };
        row("1 biochemistry") << 1 << 61 << QStringLiteral("丙氨酸氨基转移酶") << QStringLiteral("抗链球菌溶血素O");
        row("2 haematology") << 2 << 31 << QStringLiteral("白细胞计数") << QStringLiteral("未成熟网织红细胞指数");
        row("6 microbiology") << 6 << 241 << QStringLiteral("血培养(需氧)") << QStringLiteral("阿尼芬净(真菌药敏)");
        row("7 CT") << 7 << 37 << QStringLiteral("头颅CT平扫") << QStringLiteral("CT三维重建");
        row("10 ultrasound") << 10 << 30 << QStringLiteral("肝胆胰脾彩超") << QStringLiteral("经颅多普勒");
        row("11 without items") << 11 << 0 << QString() << QString();
        row("negative, no order codes") << -5 << 0 << QString() << QString();
    }
}

void TestDataCtrl::pickerQueryListsItemsInOrder()
{
    QFETCH(QString, backend);
    QFETCH(int, instId);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    useBackend(backend);

    const Rows rows = query(expectedPickerQuery(instId));

    QCOMPARE(rows.names.size(), count);
    QCOMPARE(rows.names.value(0), first);
    QCOMPARE(rows.names.isEmpty() ? QString() : rows.names.last(), last);
    QVERIFY(std::is_sorted(rows.orderNumbers.cbegin(), rows.orderNumbers.cend()));
}

void TestDataCtrl::backendsListTheSameItems()
{
    for (int instId = 0; instId <= 12; ++instId) {
        useBackend(QStringLiteral("sqlite"));
        const Rows embedded = query(expectedPickerQuery(instId));
        useBackend(QStringLiteral("postgresql"));
        const Rows server = query(expectedPickerQuery(instId));

        QCOMPARE(server.names, embedded.names);
        QCOMPARE(server.orderNumbers, embedded.orderNumbers);
    }
}

void TestDataCtrl::sameNameUnderTwoOrderNumbers_data()
{
    addBackendRows();
}

void TestDataCtrl::sameNameUnderTwoOrderNumbers()
{
    QFETCH(QString, backend);
    useBackend(backend);

    const Rows rows = query(expectedPickerQuery(1));

    const QString aspartate = QStringLiteral("天门冬氨酸氨基转移酶");
    QCOMPARE(rows.names.count(aspartate), 2);
    QCOMPARE(rows.orderNumbers.at(rows.names.indexOf(aspartate)), 2);
    QCOMPARE(rows.orderNumbers.at(rows.names.lastIndexOf(aspartate)), 45);
    // Ordered under two codes with one order number, an item is listed once.
    QCOMPARE(rows.names.count(QStringLiteral("葡萄糖")), 1);
}

void TestDataCtrl::trailingBlanksKept_data()
{
    addBackendRows();
}

void TestDataCtrl::trailingBlanksKept()
{
    QFETCH(QString, backend);
    useBackend(backend);

    const Rows rows = query(expectedPickerQuery(3));

    QVERIFY(rows.names.contains(QStringLiteral("尿胆原  ")));
    QVERIFY(!rows.names.contains(QStringLiteral("尿胆原")));
}

void TestDataCtrl::fieldsAsTheDatabaseNamesThem_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("sqlite") << QStringLiteral("sqlite") << QStringList{QStringLiteral("ExamName"), QStringLiteral("OrderNo")};
    QTest::newRow("postgresql folds unquoted names")
        << QStringLiteral("postgresql") << QStringList{QStringLiteral("examname"), QStringLiteral("orderno")};
}

void TestDataCtrl::fieldsAsTheDatabaseNamesThem()
{
    QFETCH(QString, backend);
    QFETCH(QStringList, fields);
    useBackend(backend);

    // Also for a result without rows.
    QCOMPARE(query(expectedPickerQuery(11)).fields, fields);
    QCOMPARE(query(expectedPickerQuery(2)).fields, fields);
}

void TestDataCtrl::cellsKeepTheirTypes_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("sql");
    QTest::newRow("sqlite") << QStringLiteral("sqlite")
                            << QStringLiteral("select 7 as Whole, 2.5 as Fraction, '检查' as Name, null as Missing");
    // PostgreSQL keeps the case of quoted names; untyped literals need a type.
    QTest::newRow("postgresql") << QStringLiteral("postgresql")
                                << QStringLiteral("select 7 as \"Whole\", 2.5::float8 as \"Fraction\", text '检查' as \"Name\", "
                                                  "null::text as \"Missing\"");
}

void TestDataCtrl::cellsKeepTheirTypes()
{
    QFETCH(QString, backend);
    QFETCH(QString, sql);
    useBackend(backend);
    auto dataCtrl = m_module.create(QStringLiteral("Varn.DataCtrl"));

    const QVariant packet = ServiceModule::call(dataCtrl.get(), "OpenSQL", {sql});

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

void TestDataCtrl::failedQueryNamesTheCause_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("cause");
    QTest::newRow("sqlite: missing table") << QStringLiteral("sqlite") << QStringLiteral("select * from Lis_Missing")
                                           << QStringLiteral("no such table: Lis_Missing");
    QTest::newRow("postgresql: missing table") << QStringLiteral("postgresql") << QStringLiteral("select * from Lis_Missing")
                                               << QStringLiteral("relation \"lis_missing\" does not exist");
    QTest::newRow("postgresql: syntax") << QStringLiteral("postgresql") << QStringLiteral("select from where")
                                        << QStringLiteral("syntax error at or near \"where\"");
}

void TestDataCtrl::failedQueryNamesTheCause()
{
    QFETCH(QString, backend);
    QFETCH(QString, sql);
    QFETCH(QString, cause);
    useBackend(backend);
    auto dataCtrl = m_module.create(QStringLiteral("Varn.DataCtrl"));

    const QString message = ServiceModule::failureOf([&] { ServiceModule::call(dataCtrl.get(), "OpenSQL", {sql}); });

    QVERIFY2(message.startsWith(QStringLiteral("The query failed: ")), qPrintable(message));
    QVERIFY2(message.contains(cause), qPrintable(message));
    // The service stays usable after a failed query.
    QCOMPARE(ServiceModule::call(dataCtrl.get(), "OpenSQL", {expectedPickerQuery(11)}).typeId(), QMetaType::QByteArray);
}

void TestDataCtrl::unopenableDatabaseNamesTheCause_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("environment"); // NAME=value for the connection, or empty
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("cause");

    QTest::newRow("sqlite: missing folder")
        << QByteArray("[Database]\nDriver=QSQLITE\nName=/nonexistent/varn/sample.sqlite\n") << QByteArray()
        << QStringLiteral("Could not open the database \"/nonexistent/varn/sample.sqlite\" (QSQLITE): ")
        << QStringLiteral("unable to open database file");
    QTest::newRow("driver not installed") << QByteArray("[Database]\nDriver=QNOSUCHDRIVER\nName=his\n") << QByteArray()
                                          << QStringLiteral("Could not open the database \"his\" (QNOSUCHDRIVER): ")
                                          << QStringLiteral("Driver not loaded");

    const QByteArray server = TestPostgresServer::databaseSection(QStringLiteral("varn_datactrl"));
    const QString where = QStringLiteral("Could not open the database \"%1\" (QPSQL, host %2, port 5432, user %3): ");
    const QString host = TestPostgresServer::maintenanceSettings().databaseHost();
    QTest::newRow("postgresql: server not running")
        << QByteArray("[Database]\nDriver=QPSQL\nHost=/nonexistent\nPort=5432\nUser=varn\nName=varn_datactrl\n") << QByteArray()
        << where.arg(QStringLiteral("varn_datactrl"), QStringLiteral("/nonexistent"), QStringLiteral("varn"))
        << QStringLiteral("connection to server on socket \"/nonexistent/.s.PGSQL.5432\" failed: No such file or directory");
    QTest::newRow("postgresql: unknown database")
        << TestPostgresServer::databaseSection(QStringLiteral("varn_nosuch")) << QByteArray()
        << where.arg(QStringLiteral("varn_nosuch"), host, QStringLiteral("varn"))
        << QStringLiteral("database \"varn_nosuch\" does not exist");
    QTest::newRow("postgresql: wrong password in the environment")
        << server << QByteArray("PGPASSWORD=not-the-password")
        << where.arg(QStringLiteral("varn_datactrl"), host, QStringLiteral("varn"))
        << QStringLiteral("password authentication failed for user \"varn\"");
    QTest::newRow("postgresql: no password file")
        << server << QByteArray("PGPASSFILE=/nonexistent/pgpass")
        << where.arg(QStringLiteral("varn_datactrl"), host, QStringLiteral("varn"))
        << QStringLiteral("no password supplied");
    // There is no password key: one written into the settings is never used.
    QTest::newRow("postgresql: password key in the settings ignored")
        << server + "Password=" + serverPassword().toUtf8() + "\n" << QByteArray("PGPASSFILE=/nonexistent/pgpass")
        << where.arg(QStringLiteral("varn_datactrl"), host, QStringLiteral("varn"))
        << QStringLiteral("no password supplied");
}

void TestDataCtrl::unopenableDatabaseNamesTheCause()
{
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, environment);
    QFETCH(QString, opening);
    QFETCH(QString, cause);
    useDatabase(settings);
    const QByteArray variable = environment.left(environment.indexOf('='));
    const QByteArray saved = qgetenv(variable.constData());
    if (!environment.isEmpty())
        qputenv(variable.constData(), environment.mid(variable.size() + 1));
    if (settings.contains("QNOSUCHDRIVER")) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("QNOSUCHDRIVER")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("available drivers")));
    }
    auto dataCtrl = m_module.create(QStringLiteral("Varn.DataCtrl"));

    const QString message = ServiceModule::failureOf([&] { ServiceModule::call(dataCtrl.get(), "OpenSQL", {expectedPickerQuery(1)}); });

    if (!environment.isEmpty())
        qputenv(variable.constData(), saved);
    QVERIFY2(message.startsWith(opening), qPrintable(message));
    QVERIFY2(message.contains(cause), qPrintable(message));
    QVERIFY2(!message.contains(QLatin1String("\n")), qPrintable(message));
    QVERIFY(!message.contains(QLatin1String("not-the-password")));
    QVERIFY(serverPassword().isEmpty() || !message.contains(serverPassword()));
}

void TestDataCtrl::eachServiceHasItsOwnConnection_data()
{
    addBackendRows();
}

void TestDataCtrl::eachServiceHasItsOwnConnection()
{
    QFETCH(QString, backend);
    useBackend(backend);
    const QStringList before = QSqlDatabase::connectionNames();
    {
        auto first = m_module.create(QStringLiteral("Varn.DataCtrl"));
        auto second = m_module.create(QStringLiteral("Varn.DataCtrl"));
        QCOMPARE(QSqlDatabase::connectionNames().size(), before.size());

        ServiceModule::call(first.get(), "OpenSQL", {expectedPickerQuery(2)});
        ServiceModule::call(second.get(), "OpenSQL", {expectedPickerQuery(2)});
        ServiceModule::call(first.get(), "OpenSQL", {expectedPickerQuery(3)});

        QCOMPARE(QSqlDatabase::connectionNames().size(), before.size() + 2);
    }
    QCOMPARE(QSqlDatabase::connectionNames(), before);
}

QTEST_MAIN(TestDataCtrl)
#include "tst_datactrl.moc"
