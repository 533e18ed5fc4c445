// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "DatabaseConnection.h"
#include "ExpectedQuery.h"
#include "HostSettings.h"
#include "LoggedMessages.h"
#include "PacketRows.h"
#include "ServiceModule.h"
#include "TestDatabase.h"
#include "TestPostgresServer.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace varn::hostfamily;

namespace {

// The two columns of a picker result as parallel lists: names.at(i) and orderNumbers.at(i) belong
// to the same row, which the tests rely on when they look up a name's order number by index.
struct Rows
{
    // Spelled as the packet gives them, so their case depends on the backend; compare them with a
    // per-backend expectation.
    QStringList fields;
    QStringList names;
    QList<int> orderNumbers;
};

// Each punctuation mark here means something to one of the layers the name passes through: the
// comma in lists of hosts, the double quote in SQL identifiers and the settings file, the single
// quote in connection strings, the semicolon in connect options.
const QString oddDatabase = QStringLiteral("varn, \"his\"; 'x'");
const QString oddRole = QStringLiteral("varn, \"ws\"; 'x'");
// Put unescaped between single quotes in createOddNames(), so it must not hold a single quote
// itself.
const QString oddRolePassword = QStringLiteral("odd-role-password");
// Without a comma, unlike the names above: it becomes part of a Host setting, where a comma would
// start the next server of a list.
const QString oddFolder = QStringLiteral("it's; \"ward\"");

// The password of the test server's superuser, as the first line of its
// password file holds it.
QString serverPassword()
{
    // With PGPASSFILE unset or the file unreadable the result is an empty string, which callers
    // must allow for.
    QFile file(qEnvironmentVariable("PGPASSFILE"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // A line has the form host:port:database:user:password. Section 4 up to the end is taken, so a
    // password with colons stays whole: "h:5432:*:varn:a:b" gives "a:b". Trimming first removes
    // the line break that readLine() keeps.
    return QString::fromUtf8(file.readLine()).trimmed().section(u':', 4);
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

    // Qt Test runs the private slots in the order declared here and pairs each one with the slot
    // of the same name plus _data, which supplies its rows. Renaming one of a pair without the
    // other leaves the test without its data.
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
    void missingSqliteFileIsNeverMade_data();
    void missingSqliteFileIsNeverMade();
    void eachServiceHasItsOwnConnection_data();
    void eachServiceHasItsOwnConnection();
    void settingsReachTheServerAsWritten_data();
    void settingsReachTheServerAsWritten();
    void unusableSettingFailsNamingTheKey_data();
    void unusableSettingFailsNamingTheKey();
    void manyServersDownGiveABoundedMessage();
    void waitsAreBoundedByDefault_data();
    void waitsAreBoundedByDefault();
    void serverThatNeverAnswersTimesOut_data();
    void serverThatNeverAnswersTimesOut();
    void queryRunsAgainOnlyWhenTheConnectionWasLost_data();
    void queryRunsAgainOnlyWhenTheConnectionWasLost();

private:
    // Kept out of the slots section, as Qt Test would otherwise run these helpers as tests.
    static void addBackendRows();
    void createOddNames();
    void useDatabase(const QByteArray &databaseSection);
    void useBackend(const QString &backend);
    Rows query(const QString &sql);

    // Loaded once in initTestCase() and shared by all tests; what differs between them is the
    // services they create from it.
    ServiceModule m_module;
    // Holds the settings file, the seeded SQLite database, the link to the server's socket folder
    // and the service file. It is removed with the test object.
    QTemporaryDir m_dir;
};

// A failure here, also one recorded inside createOddNames(), keeps Qt Test from running the test
// functions, so they can count on the module, the folder and both sample databases being there.
void TestDataCtrl::initTestCase()
{
    const QString error = m_module.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(m_dir.isValid());
    // The name and folder must be the same as in useBackend(), or the tests would be pointed at a
    // database that was not seeded.
    for (const QString &backend : TestDatabase::backends())
        QVERIFY_THROWS_NO_EXCEPTION(TestDatabase(backend, QStringLiteral("varn_datactrl"), m_dir.path()).createSample());
    createOddNames();
}

// A database and a role on the server, and a way to its socket, whose names
// hold a comma, both quotes and a semicolon.
void TestDataCtrl::createOddNames()
{
    // Dropping and creating databases and roles needs the maintenance settings; the tests
    // themselves connect as varn or as the odd role.
    DatabaseConnection maintenance(TestPostgresServer::single().maintenanceSettings());
    QSqlDatabase db;
    QVERIFY_THROWS_NO_EXCEPTION(db = maintenance.database());
    // Escaping wraps the name in double quotes and doubles those inside, so varn, "his"; 'x'
    // becomes "varn, ""his""; 'x'" and can stand in a statement as one identifier.
    const QString database = db.driver()->escapeIdentifier(oddDatabase, QSqlDriver::TableName);
    const QString role = db.driver()->escapeIdentifier(oddRole, QSqlDriver::TableName);
    QSqlQuery query(db);
    // The drops come first so that a server still holding the names from an earlier run does not
    // refuse the creation, and FORCE ends sessions still open on the old database. Each statement
    // is executed by itself, as PostgreSQL refuses CREATE DATABASE and DROP DATABASE inside a
    // transaction block.
    for (const QString &statement : {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database),
                                     QStringLiteral("DROP ROLE IF EXISTS %1").arg(role),
                                     QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(role, oddRolePassword),
                                     QStringLiteral("CREATE DATABASE %1").arg(database)})
        QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    // A symbolic link in the temporary folder that leads to the real socket folder, so the running
    // server can also be reached by a path with odd characters. QFile::link() fails if the name is
    // taken, which a fresh folder rules out.
    QVERIFY(QFile::link(TestPostgresServer::single().socketFolder(), m_dir.filePath(oddFolder)));
}

// Qt Test calls this after every data row, also when a check made the test return early, so a
// row's settings file and password do not carry over to the next. Other variables are put back by
// the tests that set them.
void TestDataCtrl::cleanup()
{
    qunsetenv("VARN_HOST_CONFIG");
    qunsetenv("PGPASSWORD");
}

// For the _data slots of tests that differ by backend alone: one row per backend, named after it.
// A test using it must fetch "backend" as a QString.
void TestDataCtrl::addBackendRows()
{
    QTest::addColumn<QString>("backend");
    for (const QString &backend : TestDatabase::backends())
        QTest::newRow(qPrintable(backend)) << backend;
}

// Writes the section into a settings file in the temporary folder and points VARN_HOST_CONFIG at
// it. Tests call it before they create the service that is to use the settings.
void TestDataCtrl::useDatabase(const QByteArray &databaseSection)
{
    qputenv("VARN_HOST_CONFIG", TestDatabase::writeHostConfig(m_dir.path(), databaseSection).toUtf8());
}

void TestDataCtrl::useBackend(const QString &backend)
{
    // The section comes from the same name and folder initTestCase() seeded, so no seeding is
    // repeated per test.
    useDatabase(TestDatabase(backend, QStringLiteral("varn_datactrl"), m_dir.path()).settingsSection());
}

// Creates a new service for each call and drops it on return. That lets a test switch the backend
// between two calls and have each answered under the settings then in force.
Rows TestDataCtrl::query(const QString &sql)
{
    auto dataCtrl = m_module.create(QStringLiteral("Varn.DataCtrl"));
    const PacketRows packet = PacketRows::from(ServiceModule::call(dataCtrl.get(), "OpenSQL", {sql}));
    Rows rows;
    rows.fields = packet.fields;
    // Found by the picker's spelling whatever case the database answers in.
    rows.names = packet.column(QStringLiteral("ExamName"));
    // Column values arrive as strings; toInt() turns text that is not a number into 0 without
    // failing.
    for (const QString &orderNo : packet.column(QStringLiteral("OrderNo")))
        rows.orderNumbers.append(orderNo.toInt());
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
        // Starts a row tagged like "sqlite: 7 CT" with the backend already filled in, so each line
        // below adds just the other four columns. The return type is spelled out because plain
        // auto would drop the reference, and QTestData cannot be copied.
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::addRow("%s: %s", qPrintable(backend), name) << backend;
        };
        row("1 biochemistry") << 1 << 61 << QStringLiteral("丙氨酸氨基转移酶") << QStringLiteral("抗链球菌溶血素O");
        row("2 haematology") << 2 << 31 << QStringLiteral("白细胞计数") << QStringLiteral("未成熟网织红细胞指数");
        row("6 microbiology") << 6 << 241 << QStringLiteral("血培养(需氧)") << QStringLiteral("阿尼芬净(真菌药敏)");
        row("7 CT") << 7 << 37 << QStringLiteral("头颅CT平扫") << QStringLiteral("CT三维重建");
        row("10 ultrasound") << 10 << 30 << QStringLiteral("肝胆胰脾彩超") << QStringLiteral("经颅多普勒");
        // This row and the next expect an empty result, not a failure; their first and last names
        // are empty strings to match what the test substitutes for missing ones.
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
    // value(0) gives an empty string for an empty list, while last() requires an element, hence
    // the explicit test on the next line.
    QCOMPARE(rows.names.value(0), first);
    QCOMPARE(rows.names.isEmpty() ? QString() : rows.names.last(), last);
    // Equal neighbours pass: the order must not descend, but two items may share an order number.
    QVERIFY(std::is_sorted(rows.orderNumbers.cbegin(), rows.orderNumbers.cend()));
}

// Compares the lists element by element, so items that share an order number must also come out in
// the same sequence on both backends. The field names are left out, as their case differs.
void TestDataCtrl::backendsListTheSameItems()
{
    // The range runs past the ids with items on purpose: 11, for one, has none, and both backends
    // must then agree on an empty list.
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
    // Checked before the look-ups below: with the name absent, indexOf() would return -1 and at()
    // would be out of range.
    QCOMPARE(rows.names.count(aspartate), 2);
    // The list is in order of OrderNo, so the first occurrence carries the lower number, 2, and
    // the last one 45.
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

    // contains() on a string list matches whole elements, not parts of them. The name must
    // therefore arrive with both blanks, and the second check fails if a trimmed form is listed
    // too.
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
    // Id 2 has 31 rows and id 11 none, so the names are checked both with and without a first row
    // to take them from.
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

// Decodes the CBOR packet itself instead of using PacketRows, whose columns come as strings and
// would hide whether a cell arrived as a number, a text or a null.
void TestDataCtrl::cellsKeepTheirTypes()
{
    QFETCH(QString, backend);
    QFETCH(QString, sql);
    useBackend(backend);
    auto dataCtrl = m_module.create(QStringLiteral("Varn.DataCtrl"));

    const QVariant packet = ServiceModule::call(dataCtrl.get(), "OpenSQL", {sql});

    QCOMPARE(packet.typeId(), QMetaType::QByteArray);
    const QCborMap map = QCborValue::fromCbor(packet.toByteArray()).toMap();
    // The order counts as well: a cell is matched to its field by position alone.
    QCOMPARE(map.value(QStringLiteral("fields")).toArray().toVariantList(),
             (QVariantList{QStringLiteral("Whole"), QStringLiteral("Fraction"), QStringLiteral("Name"), QStringLiteral("Missing")}));
    const QCborArray rows = map.value(QStringLiteral("rows")).toArray();
    QCOMPARE(rows.size(), 1);
    const QCborArray cells = rows.at(0).toArray();
    // QCborValue compares type as well as value, so the text "7" or the double 7.0 would not pass
    // for the integer 7.
    QCOMPARE(cells.at(0), QCborValue(7));
    QCOMPARE(cells.at(1), QCborValue(2.5));
    QCOMPARE(cells.at(2), QCborValue(QStringLiteral("检查")));
    // A cell that was left out would read as undefined, not null, and fail here; a NULL must keep
    // its place in the row.
    QVERIFY(cells.at(3).isNull());
}

void TestDataCtrl::failedQueryNamesTheCause_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("cause");
    QTest::newRow("sqlite: missing table") << QStringLiteral("sqlite") << QStringLiteral("select * from Lis_Missing")
                                           << QStringLiteral("no such table: Lis_Missing");
    // PostgreSQL folds the unquoted name to lower case, so its message says lis_missing where
    // SQLite repeats the query's spelling.
    QTest::newRow("postgresql: missing table") << QStringLiteral("postgresql") << QStringLiteral("select * from Lis_Missing")
                                               << QStringLiteral("relation \"lis_missing\" does not exist");
    // PostgreSQL accepts an empty select list, so the parser gets past "select from" and stops at
    // "where", the word it names.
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
    // Each row gives a database section, a change to the environment and the two parts of the
    // message expected: how it opens, word for word, and a cause found somewhere after.
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("environment"); // NAME=value for the connection, or empty
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("cause");

    QTest::newRow("driver not installed") << QByteArray("[Database]\nDriver=QNOSUCHDRIVER\nName=his\n") << QByteArray()
                                          << QStringLiteral("Could not open the database \"his\" (QNOSUCHDRIVER): ")
                                          << QStringLiteral("Driver not loaded");

    const QByteArray server = TestPostgresServer::single().databaseSection(QStringLiteral("varn_datactrl"));
    // Filled per row with database, host and user. The driver row above has no host, port or user
    // in its settings, and its message accordingly names the driver alone.
    const QString where = QStringLiteral("Could not open the database \"%1\" (QPSQL, host %2, port 5432, user %3): ");
    const QString host = TestPostgresServer::single().maintenanceSettings().databaseHost();
    // libpq takes a host that starts with a slash as a folder and looks there for the socket file
    // .s.PGSQL.<port>, which is where the path in the cause comes from.
    QTest::newRow("postgresql: server not running")
        << QByteArray("[Database]\nDriver=QPSQL\nHost=/nonexistent\nPort=5432\nUser=varn\nName=varn_datactrl\n") << QByteArray()
        << where.arg(QStringLiteral("varn_datactrl"), QStringLiteral("/nonexistent"), QStringLiteral("varn"))
        << QStringLiteral("connection to server on socket \"/nonexistent/.s.PGSQL.5432\" failed: No such file or directory");
    QTest::newRow("postgresql: unknown database")
        << TestPostgresServer::single().databaseSection(QStringLiteral("varn_nosuch")) << QByteArray()
        << where.arg(QStringLiteral("varn_nosuch"), host, QStringLiteral("varn"))
        << QStringLiteral("database \"varn_nosuch\" does not exist");
    QTest::newRow("postgresql: wrong password in the environment")
        << server << QByteArray("PGPASSWORD=not-the-password")
        << where.arg(QStringLiteral("varn_datactrl"), host, QStringLiteral("varn"))
        << QStringLiteral("password authentication failed for user \"varn\"");
    // With PGPASSFILE pointing nowhere and PGPASSWORD unset, libpq has no password to offer when
    // the server asks for one.
    QTest::newRow("postgresql: no password file")
        << server << QByteArray("PGPASSFILE=/nonexistent/pgpass")
        << where.arg(QStringLiteral("varn_datactrl"), host, QStringLiteral("varn")) << QStringLiteral("no password supplied");
    // There is no password key: one written into the settings is never used.
    QTest::newRow("postgresql: password key in the settings ignored")
        << server + "Password=" + serverPassword().toUtf8() + "\n"
        << QByteArray("PGPASSFILE=/nonexistent/pgpass")
        << where.arg(QStringLiteral("varn_datactrl"), host, QStringLiteral("varn")) << QStringLiteral("no password supplied");
}

void TestDataCtrl::unopenableDatabaseNamesTheCause()
{
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, environment);
    QFETCH(QString, opening);
    QFETCH(QString, cause);
    useDatabase(settings);
    // Splits NAME=value at the first equals sign: in "PGPASSWORD=not-the-password" it is at index
    // 10, so the name is the first 10 characters and the value starts at 11. An empty environment
    // gives an empty name, and the variable is then neither set nor restored.
    const QByteArray variable = environment.left(environment.indexOf('='));
    const QByteArray saved = qgetenv(variable.constData());
    if (!environment.isEmpty())
        qputenv(variable.constData(), environment.mid(variable.size() + 1));
    // Qt warns twice about an unknown driver. Both warnings must be announced before the call, and
    // Qt Test fails the row if an announced one does not come, so this is limited to the row that
    // causes them.
    if (settings.contains("QNOSUCHDRIVER")) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("QNOSUCHDRIVER")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("available drivers")));
    }
    auto dataCtrl = m_module.create(QStringLiteral("Varn.DataCtrl"));

    const QString message = ServiceModule::failureOf(
        [&] { ServiceModule::call(dataCtrl.get(), "OpenSQL", {expectedPickerQuery(1)}); });

    // Put back before the checks, since a failing one returns at once and would leave the changed
    // value to later rows. serverPassword() below also needs PGPASSFILE to name the real file
    // again.
    if (!environment.isEmpty())
        qputenv(variable.constData(), saved);
    QVERIFY2(message.startsWith(opening), qPrintable(message));
    QVERIFY2(message.contains(cause), qPrintable(message));
    // libpq's own error texts can span several lines; the message shown for them must be a single
    // one.
    QVERIFY2(!message.contains(QLatin1String("\n")), qPrintable(message));
    QVERIFY(!message.contains(QLatin1String("not-the-password")));
    // An empty password has to be let through first, as every string contains the empty string.
    // The check matters most for the row that writes the real password into the settings.
    QVERIFY(serverPassword().isEmpty() || !message.contains(serverPassword()));
}

// A mistyped name, or a sample database not seeded yet, fails naming the
// file, and SQLite makes neither the file nor its folder.
void TestDataCtrl::missingSqliteFileIsNeverMade_data()
{
    QTest::addColumn<QString>("file"); // in the temporary folder
    QTest::addColumn<bool>("named"); // in the settings, else the default place
    QTest::addColumn<QString>("cause");

    const QString missing = QStringLiteral("the file does not exist");
    QTest::newRow("a named file, its folder there") << QStringLiteral("hospital.sqlite") << true << missing;
    QTest::newRow("a named file in a missing folder") << QStringLiteral("mistyped/hospital.sqlite") << true << missing;
    // With XDG_DATA_HOME set to "data" in the temporary folder and no Name in the settings, this
    // is where the default path leads. Being the default, it has the longer cause that tells how
    // the file gets made.
    QTest::newRow("the sample database not seeded yet")
        << QStringLiteral("data/varn/sample.sqlite") << false
        << QStringLiteral("the file does not exist (the sample database is made there by varn-host on its first start, or "
                          "by varn-host --seed-database)");
}

void TestDataCtrl::missingSqliteFileIsNeverMade()
{
    QFETCH(QString, file);
    QFETCH(bool, named);
    QFETCH(QString, cause);
    const QString path = m_dir.filePath(file);
    // The folder the file would be in: for "mistyped/hospital.sqlite" it is "mistyped" in the
    // temporary folder, for a bare name the temporary folder itself.
    const QString data = QFileInfo(path).absolutePath();
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
    useDatabase(named ? "[Database]\nName=" + path.toUtf8() + "\n" : QByteArray("[Database]\n"));
    auto dataCtrl = m_module.create(QStringLiteral("Varn.DataCtrl"));

    const QString message = ServiceModule::failureOf(
        [&] { ServiceModule::call(dataCtrl.get(), "OpenSQL", {expectedPickerQuery(1)}); });

    // Restored ahead of the checks, so that an early return cannot leave later tests with the
    // changed data folder.
    qputenv("XDG_DATA_HOME", savedData);
    QCOMPARE(message, QStringLiteral("Could not open the database \"%1\" (QSQLITE): %2").arg(path, cause));
    QVERIFY(!QFileInfo::exists(path));
    // A bare file name lies directly in the temporary folder, which exists anyway, so the folder
    // is checked for the other rows alone.
    if (file.contains(u'/'))
        QVERIFY(!QFileInfo::exists(data));
}

void TestDataCtrl::eachServiceHasItsOwnConnection_data()
{
    addBackendRows();
}

// Follows the number of Qt's named connections. Creating services adds none, three queries on two
// services add two, so a connection is made on a service's first query and used again for its
// next, and destroying the services removes both.
void TestDataCtrl::eachServiceHasItsOwnConnection()
{
    QFETCH(QString, backend);
    useBackend(backend);
    // Counts are taken relative to this list, so connections that exist already do not matter.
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
    // The block above has ended by now and destroyed both services, without which their
    // connections would still be listed.
    QCOMPARE(QSqlDatabase::connectionNames(), before);
}

// What the settings file says reaches the server as written, commas,
// quotes and semicolons included, quoted in the file or not.
void TestDataCtrl::settingsReachTheServerAsWritten_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("password"); // PGPASSWORD, or empty for the password file
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("value");

    const QByteArray root = TestPostgresServer::single().socketFolder().toUtf8();
    const QByteArray server = "[Database]\nDriver=QPSQL\nHost=" + root + "\n";
    // Kept apart from the server part so that a row can replace the user or the database name and
    // keep the rest.
    const QByteArray pick = "User=varn\nName=varn_datactrl\n";
    const QString database = QStringLiteral("select current_database()");
    // The server answers with the folder it was itself told to listen in, which shows which server
    // was reached. Through the odd link the answer is still the real folder, not the link.
    const QString socket = QStringLiteral("select current_setting('unix_socket_directories')");
    const QString application = QStringLiteral("select current_setting('application_name')");

    // Without the C++ escapes the file's line reads Name="varn, \"his\"; 'x'". The outer quotes
    // and the backslashes belong to the settings file; the next row writes the same name bare.
    QTest::newRow("Name, quoted") << server + "User=varn\nName=\"varn, \\\"his\\\"; 'x'\"\n"
                                  << QByteArray() << database << oddDatabase;
    QTest::newRow("Name, plain") << server + "User=varn\nName=varn, \"his\"; 'x'\n" << QByteArray() << database << oddDatabase;
    // The odd role has a password of its own, given in PGPASSWORD, which libpq prefers to the
    // password file.
    QTest::newRow("User") << server + "User=varn, \"ws\"; 'x'\nName=varn_datactrl\n"
                          << oddRolePassword.toUtf8() << QStringLiteral("select current_user") << oddRole;
    // The password file names the server by its own folder.
    QTest::newRow("Host, a folder with a quote and a semicolon")
        << "[Database]\nDriver=QPSQL\nHost=" + m_dir.filePath(oddFolder).toUtf8() + "\n" + pick << serverPassword().toUtf8()
        << socket << QString::fromUtf8(root);
    // libpq tries the hosts in order and goes on to the next when one cannot be reached, so the
    // answer must come from the second.
    QTest::newRow("Host, a list whose first server is down") << "[Database]\nDriver=QPSQL\nHost=/nonexistent," + root + "\n" + pick
                                                             << QByteArray() << socket << QString::fromUtf8(root);
    // Two lists of equal length are paired by position: /nonexistent with 5433, the real folder
    // with 5432. Pairing them wrongly would look for a socket that is not there.
    QTest::newRow("Host and Port, lists") << "[Database]\nDriver=QPSQL\nHost=/nonexistent," + root + "\nPort=5433,5432\n" + pick
                                          << QByteArray() << socket << QString::fromUtf8(root);
    QTest::newRow("Host and Port, lists, quoted")
        << "[Database]\nDriver=QPSQL\nHost=\"/nonexistent," + root + "\"\nPort=\"5433,5432\"\n" + pick << QByteArray() << socket
        << QString::fromUtf8(root);
    // The file holds application_name='ward 3, bed \'7\' "east"'. In a single-quoted value of a
    // connection string, a backslash makes the next quote part of the value, so the server sees
    // the inner quotes without their backslashes.
    QTest::newRow("ConnectOptions, a comma and quotes in a value")
        << server + pick + "ConnectOptions=application_name='ward 3, bed \\'7\\' \"east\"';connect_timeout=3\n"
        << QByteArray() << application << QStringLiteral("ward 3, bed '7' \"east\"");
    // One more layer: undoing the settings file's quoting turns \\' into \' and \" into ", which
    // leaves exactly the previous row's options.
    QTest::newRow("ConnectOptions, the same quoted")
        << server + pick + "ConnectOptions=\"application_name='ward 3, bed \\\\'7\\\\' \\\"east\\\"';connect_timeout=3\"\n"
        << QByteArray() << application << QStringLiteral("ward 3, bed '7' \"east\"");
}

void TestDataCtrl::settingsReachTheServerAsWritten()
{
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, password);
    QFETCH(QString, sql);
    QFETCH(QString, value);
    useDatabase(settings);
    // Not restored here, as cleanup() unsets PGPASSWORD after every row.
    if (!password.isEmpty())
        qputenv("PGPASSWORD", password);
    auto dataCtrl = m_module.create(QStringLiteral("Varn.DataCtrl"));

    QVariant answer;
    QVERIFY_THROWS_NO_EXCEPTION(answer = ServiceModule::call(dataCtrl.get(), "OpenSQL", {sql + QStringLiteral(" as value")}));

    QCOMPARE(PacketRows::from(answer).column(QStringLiteral("value")), QStringList{value});
}

void TestDataCtrl::unusableSettingFailsNamingTheKey_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("key");

    const QByteArray root = TestPostgresServer::single().socketFolder().toUtf8();
    const QByteArray server = "[Database]\nDriver=QPSQL\nHost=" + root + "\nUser=varn\nName=varn_datactrl\n";
    QTest::newRow("Port, a semicolon") << server + "Port=5432;5433\n" << QStringLiteral("Database/Port");
    // libpq takes either one port for all hosts or one for each; here two ports meet a single
    // host.
    QTest::newRow("Port, more ports than hosts") << server + "Port=5432,5433\n" << QStringLiteral("Database/Port");
    // Qt's PostgreSQL driver separates connect options by semicolons and replaces each with a
    // blank, inside quotes too, so this value could not reach the server as written.
    QTest::newRow("ConnectOptions, a semicolon in a quoted value") << server + "ConnectOptions=application_name='ward 3; bed 7'\n"
                                                                   << QStringLiteral("Database/ConnectOptions");
    QTest::newRow("Host, an unterminated quote") << "[Database]\nDriver=QPSQL\nHost=\"" + root + ",/other\nUser=varn\n"
                                                 << QStringLiteral("Database/Host");
}

void TestDataCtrl::unusableSettingFailsNamingTheKey()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, key);
    useDatabase(settings);
    auto dataCtrl = m_module.create(QStringLiteral("Varn.DataCtrl"));

    const QString message = ServiceModule::failureOf(
        [&] { ServiceModule::call(dataCtrl.get(), "OpenSQL", {expectedPickerQuery(1)}); });

    // The message must name both the key and the file it stands in; the path is the one
    // useDatabase() has just put into the environment.
    const QString start = QStringLiteral("The host setting %1 in \"%2\" ").arg(key, qEnvironmentVariable("VARN_HOST_CONFIG"));
    QVERIFY2(message.startsWith(start), qPrintable(message));
}

// A list of a thousand servers, all down: the message gives the first ones'
// causes and how many more failed, the log every cause.
void TestDataCtrl::manyServersDownGiveABoundedMessage()
{
    QStringList hosts;
    for (int i = 0; i < 1000; ++i)
        hosts.append(QStringLiteral("/nonexistent/server-%1").arg(i));
    useDatabase("[Database]\nDriver=QPSQL\nHost=" + hosts.join(u',').toUtf8() + "\nUser=varn\nName=varn_datactrl\n");
    auto dataCtrl = m_module.create(QStringLiteral("Varn.DataCtrl"));
    // Created before the failing call, so that what the call logs is there to look at afterwards.
    const LoggedMessages logged;

    const QString message = ServiceModule::failureOf(
        [&] { ServiceModule::call(dataCtrl.get(), "OpenSQL", {expectedPickerQuery(1)}); });

    // Each cause takes at least 77 characters before its reason, so all thousand would need more
    // than 77,000; the limit shows the message does not grow with the list.
    QVERIFY2(message.size() < 1500, qPrintable(QString::number(message.size())));
    QVERIFY2(message.startsWith(QStringLiteral("Could not open the database \"varn_datactrl\" (QPSQL, host "
                                               "/nonexistent/server-0,/nonexistent/server-1,/nonexistent/server-2 and 997 more, "
                                               "user varn): ")),
             qPrintable(message));
    const QString cause = QStringLiteral("connection to server on socket \"/nonexistent/server-%1/.s.PGSQL.5432\" failed: ");
    // Servers 0, 1 and 2 are named with their causes, which leaves the 997 of the two summaries.
    // The slash after the number in the pattern keeps server-3 from matching server-30.
    for (int i = 0; i < 3; ++i)
        QVERIFY2(message.contains(cause.arg(i)), qPrintable(message));
    QVERIFY2(!message.contains(cause.arg(3)), qPrintable(message));
    QVERIFY2(
        message.contains(QStringLiteral("(and 997 more servers failed; the log of varn.hostfamily.datactrl has every cause)")),
        qPrintable(message));
    // The last server's cause is in the log, although the message stops after the third.
    QVERIFY(logged.contain(cause.arg(999)));
}

// Unless the settings, the environment or a service file give their own,
// libpq is given time-outs and keepalives that bound every wait on a server.
void TestDataCtrl::waitsAreBoundedByDefault_data()
{
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<QByteArray>("environment"); // NAME=value, or empty
    // The exact options in their exact order, later joined by semicolons: first the defaults still
    // needed, then the settings' own as written.
    QTest::addColumn<QStringList>("given");

    // The units differ: tcp_user_timeout is in milliseconds, so 3000 is 3 seconds, while
    // connect_timeout, keepalives_idle and keepalives_interval count whole seconds.
    const QStringList defaults{QStringLiteral("connect_timeout=5"), QStringLiteral("tcp_user_timeout=3000"),
                               QStringLiteral("keepalives_idle=3"), QStringLiteral("keepalives_interval=1"),
                               QStringLiteral("keepalives_count=3")};
    QTest::newRow("the defaults") << QByteArray() << QByteArray() << defaults;
    // The settings give two options in one entry separated by a blank and a third after a
    // semicolon. All three must be recognised, which leaves only the defaults for
    // keepalives_interval and keepalives_count to add.
    QTest::newRow("the settings' own")
        << QByteArray("ConnectOptions=tcp_user_timeout=10000 keepalives_idle=60;connect_timeout=2\n") << QByteArray()
        << QStringList{QStringLiteral("keepalives_interval=1"), QStringLiteral("keepalives_count=3"),
                       QStringLiteral("tcp_user_timeout=10000 keepalives_idle=60"), QStringLiteral("connect_timeout=2")};
    // libpq reads this variable itself, but an explicit connect_timeout would override it, so that
    // one default is left out and the other four stay.
    QTest::newRow("PGCONNECT_TIMEOUT") << QByteArray() << QByteArray("PGCONNECT_TIMEOUT=7") << defaults.mid(1);
    // Options given explicitly win over those in a service file, so adding any default could hide
    // a value set there. None is added, whatever the file holds.
    QTest::newRow("a service file decides") << QByteArray("ConnectOptions=service=varn_test\n") << QByteArray()
                                            << QStringList{QStringLiteral("service=varn_test")};
}

void TestDataCtrl::waitsAreBoundedByDefault()
{
    QFETCH(QByteArray, options);
    QFETCH(QByteArray, environment);
    QFETCH(QStringList, given);
    const QString socket = TestPostgresServer::single().socketFolder();
    const QString serviceFile = m_dir.filePath(QStringLiteral("pg_service.conf"));
    // Written for every row, although one uses it: the service must exist and name a host, because
    // the connection is really opened. It is closed before use so that its contents are on disk.
    QFile service(serviceFile);
    QVERIFY(service.open(QIODevice::WriteOnly));
    service.write("[varn_test]\nhost=" + socket.toUtf8() + "\n");
    service.close();
    qputenv("PGSERVICEFILE", serviceFile.toUtf8());
    const QByteArray variable = environment.left(environment.indexOf('='));
    if (!environment.isEmpty())
        qputenv(variable.constData(), environment.mid(variable.size() + 1));
    const QString path = TestDatabase::writeHostConfig(m_dir.path(), "[Database]\nDriver=QPSQL\nHost=" + socket.toUtf8()
                                                                         + "\nUser=varn\nName=varn_datactrl\n" + options);

    QString connectOptions;
    {
        // Built straight from the settings file, without the module, as the test needs the
        // QSqlDatabase to read its options. The braces matter: with parentheses the line would
        // declare a function taking a parameter named path.
        DatabaseConnection connection{HostSettings(path)};
        QVERIFY_THROWS_NO_EXCEPTION(connectOptions = connection.database().connectOptions());
    }

    qunsetenv("PGSERVICEFILE");
    if (!environment.isEmpty())
        qunsetenv(variable.constData());
    QCOMPARE(connectOptions, given.join(u';'));
}

// Servers whose sockets take the connection but never answer: libpq gives up
// on each after connect_timeout, 5 seconds by default, and the failure names
// each of them.
void TestDataCtrl::serverThatNeverAnswersTimesOut_data()
{
    QTest::addColumn<int>("servers");
    QTest::addColumn<QByteArray>("options");
    QTest::newRow("the default connect_timeout") << 1 << QByteArray();
    // The time-out counts per server, so two servers at 2 seconds each make this row wait about 4
    // seconds, against 5 for the row above.
    QTest::newRow("the settings' connect_timeout, for each server") << 2 << QByteArray("ConnectOptions=connect_timeout=2\n");
}

void TestDataCtrl::serverThatNeverAnswersTimesOut()
{
    QFETCH(int, servers);
    QFETCH(QByteArray, options);
    // Declared before the listeners and so destroyed after them: the servers close their sockets
    // before the folder is deleted.
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QStringList hosts;
    // Keeps the servers listening until the call has failed. They are held by pointer because a
    // QLocalServer can be neither copied nor moved.
    std::vector<std::unique_ptr<QLocalServer>> listeners;
    for (int i = 0; i < servers; ++i) {
        hosts.append(folder.filePath(QString::number(i)));
        QVERIFY(QDir().mkpath(hosts.last()));
        listeners.push_back(std::make_unique<QLocalServer>());
        // The system completes a connection to a listening socket by itself, before anyone accepts
        // it. libpq therefore connects, sends its first message and waits for an answer that
        // nothing here gives.
        QVERIFY(listeners.back()->listen(hosts.last() + QStringLiteral("/.s.PGSQL.5432")));
    }
    useDatabase("[Database]\nDriver=QPSQL\nHost=" + hosts.join(u',').toUtf8() + "\nUser=varn\nName=varn_datactrl\n" + options);
    auto dataCtrl = m_module.create(QStringLiteral("Varn.DataCtrl"));
    QElapsedTimer waited;
    waited.start();

    const QString message = ServiceModule::failureOf(
        [&] { ServiceModule::call(dataCtrl.get(), "OpenSQL", {expectedPickerQuery(1)}); });

    // The time is reported and not checked, so a slow machine cannot fail the test; the proof is
    // libpq's own "timeout expired" for each server.
    qInfo("The failure came after %lld ms", waited.elapsed());
    for (const QString &host : hosts) {
        const QString timedOut = QStringLiteral("connection to server on socket \"%1/.s.PGSQL.5432\" failed: timeout expired")
                                     .arg(host);
        QVERIFY2(message.contains(timedOut), qPrintable(message));
    }
}

// A query runs once more only when its connection was lost before its result
// came, only once, and read-only.
void TestDataCtrl::queryRunsAgainOnlyWhenTheConnectionWasLost_data()
{
    QTest::addColumn<QString>("sql");
    // How often the statement must show up in the server's log: 1 when it is not repeated, 2 when
    // it is.
    QTest::addColumn<int>("runs");
    QTest::addColumn<QString>("cause");
    // An error sent by the server is a result too: the connection still stands, so running the
    // query again would gain nothing.
    QTest::newRow("its result came") << QStringLiteral("select 1 / 0") << 1 << QStringLiteral("division by zero");
    // The server ends the query's own session, every time.
    const QString endSession = QStringLiteral("select pg_terminate_backend(pg_backend_pid())");
    QTest::newRow("lost both times") << endSession << 2 << QStringLiteral("terminating connection due to administrator command");
    // The first run inserts a row and then ends its own session before the commit, which undoes
    // the insert. The second run is refused before it starts, being read-only; PostgreSQL names
    // the outer statement, SELECT, in that refusal although the insert is the reason.
    QTest::newRow("a write") << QStringLiteral("with added as (insert into Lis_InstOrder values (999, 'X') returning InstId) ")
                                    + endSession + QStringLiteral(" from added")
                             << 2 << QStringLiteral("cannot execute SELECT in a read-only transaction");
}

void TestDataCtrl::queryRunsAgainOnlyWhenTheConnectionWasLost()
{
    QFETCH(QString, sql);
    QFETCH(int, runs);
    QFETCH(QString, cause);
    useBackend(QStringLiteral("postgresql"));
    auto dataCtrl = m_module.create(QStringLiteral("Varn.DataCtrl"));
    // The log also holds what earlier tests did, so its size is noted and only what is added from
    // here on gets searched.
    const qsizetype logged = TestPostgresServer::single().log().size();

    const QString message = ServiceModule::failureOf([&] { ServiceModule::call(dataCtrl.get(), "OpenSQL", {sql}); });

    // Counts the runs at the server, not by what the service says about them. It depends on the
    // test server logging each statement's text after "statement: ".
    QCOMPARE(TestPostgresServer::single().log().mid(logged).count(QStringLiteral("statement: ") + sql), runs);
    QVERIFY2(message.startsWith(QStringLiteral("The query failed")), qPrintable(message));
    QVERIFY2(message.contains(cause), qPrintable(message));
    // The note about the lost connection must be there exactly when the query ran twice, and be
    // missing for an ordinary error.
    QCOMPARE(message.contains(QStringLiteral("the connection was lost before the result came")), runs == 2);
    // Neither run may leave its row behind. Asking through the same service also shows that it
    // connects again after its session was ended.
    const QString added = QStringLiteral("select count(*) as added from Lis_InstOrder where InstId = 999");
    QCOMPARE(PacketRows::from(ServiceModule::call(dataCtrl.get(), "OpenSQL", {added})).column(QStringLiteral("added")),
             QStringList{QStringLiteral("0")});
}

// The test class is declared in this source file and uses Q_OBJECT, so the moc file generated for
// it has to be included at the end, after the class.
QTEST_MAIN(TestDataCtrl)
#include "tst_datactrl.moc"
