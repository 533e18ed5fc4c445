// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "HostFamilyError.h"
#include "HostSettings.h"
#include "SampleDatabase.h"
#include "SqlScript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace varn::hostfamily;

// Checks how sample data is seeded into SQLite files and how a script is cut into statements. The
// seeding tests work below a fresh temporary folder, with XDG_DATA_HOME pointed into it; they call
// SampleDatabase and then read the file back over a separate connection. seedIfMissing fills just
// the unnamed default database, while seed also fills one that the settings name. A failure is
// expected as a HostFamilyError naming the database, with the earlier content left in place. The
// helpers use m_dir, so init has to come before them.
class TestSampleDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void splitsStatements_data();
    void splitsStatements();
    void seedsMissingFileAndFolder();
    void leavesExistingFileAlone();
    void neverMakesUpANamedDatabase_data();
    void neverMakesUpANamedDatabase();
    void leavesOtherDriversAlone();
    void seedFailureRollsBack();
    void seedMakesFileAndFolder();
    void seedLeavesASeededDatabase();
    void seedFailureNamesTheDatabase_data();
    void seedFailureNamesTheDatabase();

private:
    HostSettings settingsFor(const QByteArray &databaseSection) const;
    int rowCount(const QString &path, const QString &table) const;
    static void execute(const QString &path, const QString &sql);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSampleDatabase::init()
{
    // Qt Test calls init before each test function and each data row, so none sees another's
    // files. Assigning the new folder deletes the one before it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The sample database's default place.
    qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("data")).toUtf8());
}

// Writes host.conf anew with the given lines below [Database] and reads it back as HostSettings.
// The lines bring their own line ends; an empty section leaves the driver and the name at their
// defaults.
HostSettings TestSampleDatabase::settingsFor(const QByteArray &databaseSection) const
{
    QFile file(m_dir->filePath(QStringLiteral("host.conf")));
    if (file.open(QIODevice::WriteOnly))
        file.write("[Database]\n" + databaseSection);
    // Closed first, so that buffered bytes are in the file when HostSettings reads it by name.
    file.close();
    return HostSettings(file.fileName());
}

// Gives -1 when the file cannot be opened or the query fails, so a missing table differs from an
// empty one, which gives 0. The table name goes into the SQL unquoted and must be a plain
// identifier.
int TestSampleDatabase::rowCount(const QString &path, const QString &table) const
{
    int count = -1;
    {
        // QSqlDatabase::removeDatabase needs every handle and query on the connection gone. The
        // inner block destroys both before the name is removed, and the next call can use the name
        // again.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(path);
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("select count(*) from ") + table) && query.next())
            count = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return count;
}

void TestSampleDatabase::execute(const QString &path, const QString &sql)
{
    {
        // Scoped as in rowCount, under another connection name, so that the handle is gone before
        // removeDatabase.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("edit"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(sql));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("edit"));
}

void TestSampleDatabase::splitsStatements_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");

    // White space around a statement is trimmed, and the closing semicolon is not part of it.
    QTest::newRow("two statements") << QStringLiteral("create table a (x int);\n insert into a values (1);\n")
                                    << QStringList{QStringLiteral("create table a (x int)"),
                                                   QStringLiteral("insert into a values (1)")};
    // The end of the script closes a statement as a semicolon does, so the second select is not
    // lost.
    QTest::newRow("last without semicolon") << QStringLiteral("select 1; select 2")
                                            << QStringList{QStringLiteral("select 1"), QStringLiteral("select 2")};
    // The semicolon stands between single quotes; cutting there would leave two broken pieces.
    QTest::newRow("semicolon in text") << QStringLiteral("insert into a values ('血常规;尿常规');")
                                       << QStringList{QStringLiteral("insert into a values ('血常规;尿常规')")};
    // The doubled quote closes the text and opens it again at once, so the semicolon after it is
    // still inside.
    QTest::newRow("doubled quote in text") << QStringLiteral("select 'it''s; fine';")
                                           << QStringList{QStringLiteral("select 'it''s; fine'")};
    QTest::newRow("quoted name") << QStringLiteral("select 1 as \"a;b\";") << QStringList{QStringLiteral("select 1 as \"a;b\"")};
    // What follows -- is dropped up to the line end, its semicolon included, so the heading does
    // not become a statement.
    QTest::newRow("comments dropped") << QStringLiteral("-- heading; not a statement\nselect 1; -- trailing\n-- end")
                                      << QStringList{QStringLiteral("select 1")};
    QTest::newRow("dashes in text kept") << QStringLiteral("select '--x';") << QStringList{QStringLiteral("select '--x'")};
    // Four semicolons make five pieces here, and the four with nothing but white space give no
    // entry.
    QTest::newRow("blank statements skipped") << QStringLiteral(" ;\n; select 1;;") << QStringList{QStringLiteral("select 1")};
}

void TestSampleDatabase::splitsStatements()
{
    QFETCH(QString, script);
    QFETCH(QStringList, expected);

    QCOMPARE(SqlScript::statements(script), expected);
}

void TestSampleDatabase::seedsMissingFileAndFolder()
{
    // The default place when the settings name no database. Neither data nor varn exists yet, so
    // the folders have to be made as well.
    const QString path = m_dir->filePath(QStringLiteral("data/varn/sample.sqlite"));

    QVERIFY(SampleDatabase::seedIfMissing(settingsFor(QByteArray())));

    // Lower bounds let the sample data grow without a change here, and still rule out rowCount's
    // -1.
    QVERIFY(rowCount(path, QStringLiteral("Lis_InstOrder")) > 10);
    QVERIFY(rowCount(path, QStringLiteral("Ris_OrderToItem")) > 500);
}

void TestSampleDatabase::leavesExistingFileAlone()
{
    const QString path = m_dir->filePath(QStringLiteral("data/varn/sample.sqlite"));
    const HostSettings settings = settingsFor(QByteArray());
    QVERIFY(SampleDatabase::seedIfMissing(settings));
    // Emptying the table marks the file: a second seeding would bring rows back, and the count of
    // 0 below would no longer hold.
    execute(path, QStringLiteral("delete from Ris_OrderToItem"));

    QVERIFY(!SampleDatabase::seedIfMissing(settings));

    QCOMPARE(rowCount(path, QStringLiteral("Ris_OrderToItem")), 0);
}

// A database the settings name is the hospital's: a first start never makes
// one up, however its name is spelt.
void TestSampleDatabase::neverMakesUpANamedDatabase_data()
{
    QTest::addColumn<QString>("file"); // in the temporary folder
    QTest::newRow("folder there") << QStringLiteral("hospitl.sqlite");
    QTest::newRow("folder missing") << QStringLiteral("hospitl/varn.sqlite");
    // Writing the default path into the settings still counts as naming a database, so it is not
    // made either.
    QTest::newRow("the sample's own place, named") << QStringLiteral("data/varn/sample.sqlite");
}

void TestSampleDatabase::neverMakesUpANamedDatabase()
{
    QFETCH(QString, file);
    const QString path = m_dir->filePath(file);

    QVERIFY(!SampleDatabase::seedIfMissing(settingsFor("Name=" + path.toUtf8() + "\n")));

    // host.conf comes from settingsFor and must be the sole entry: neither the database nor a
    // parent folder for it may appear.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("host.conf")});
}

void TestSampleDatabase::leavesOtherDriversAlone()
{
    QVERIFY(!SampleDatabase::seedIfMissing(settingsFor("Driver=QPSQL\n")));

    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("data/varn/sample.sqlite"))));
}

void TestSampleDatabase::seedFailureRollsBack()
{
    // The sample tables exist already, so the schema's first statement fails.
    const QString path = m_dir->filePath(QStringLiteral("taken.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("taken"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("create table Ris_OrderToItem (x int)")));
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("insert into Ris_OrderToItem values (7)")));
        try {
            SampleDatabase::seed(db);
            // QFAIL returns from the test function, so the checks below run only after the
            // expected exception.
            QFAIL("seeding over existing tables did not throw");
        } catch (const HostFamilyError &e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Could not seed the sample database \"%1\": ").arg(path)),
                     qPrintable(e.message()));
            QVERIFY2(e.message().contains(QStringLiteral("already exists")), qPrintable(e.message()));
        }
        QSqlQuery tables(db);
        // The file had no Lis_InstOrder before, so a count of 0 shows that the failed seeding left
        // none behind.
        QVERIFY(tables.exec(QStringLiteral("select count(*) from sqlite_master where name = 'Lis_InstOrder'")));
        QVERIFY(tables.next());
        QCOMPARE(tables.value(0).toInt(), 0);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("taken"));
    // The row holding 7 is still there alone, so the earlier table was neither replaced nor
    // filled.
    QCOMPARE(rowCount(path, QStringLiteral("Ris_OrderToItem")), 1);
}

void TestSampleDatabase::seedMakesFileAndFolder()
{
    // Three folder levels are missing. seed makes them for a named database, which seedIfMissing
    // declines to do.
    const QString path = m_dir->filePath(QStringLiteral("new/user/varn/sample.sqlite"));

    QVERIFY(SampleDatabase::seed(settingsFor("Name=" + path.toUtf8() + "\n")));

    QVERIFY(rowCount(path, QStringLiteral("Ris_OrderToItem")) > 500);
}

// Seeding again is no failure: the tables are there, and stay as they are.
void TestSampleDatabase::seedLeavesASeededDatabase()
{
    const QString path = m_dir->filePath(QStringLiteral("seeded.sqlite"));
    const HostSettings settings = settingsFor("Name=" + path.toUtf8() + "\n");
    QVERIFY(SampleDatabase::seed(settings));
    execute(path, QStringLiteral("delete from Ris_OrderToItem"));

    // false says that nothing was seeded; a failure would come as an exception instead.
    QVERIFY(!SampleDatabase::seed(settings));

    QCOMPARE(rowCount(path, QStringLiteral("Ris_OrderToItem")), 0);
}

void TestSampleDatabase::seedFailureNamesTheDatabase_data()
{
    QTest::addColumn<QString>("file"); // the database, in the temporary folder
    QTest::addColumn<QString>("message"); // how the failure starts: $DB the database, $FOLDER its folder
    QTest::addColumn<bool>("existed");

    // plain is made as an ordinary file, so the folder plain/varn cannot be made below it.
    QTest::newRow("folder under a plain file")
        << QStringLiteral("plain/varn/sample.sqlite")
        << QStringLiteral("Could not create the folder $FOLDER for the database \"$DB\": ") << false;
    // The file is seeded and then loses Lis_InstOrder. With just a part of the sample tables
    // there, seeding must fail rather than take the database for a seeded one.
    QTest::newRow("one sample table there already")
        << QStringLiteral("half.sqlite") << QStringLiteral("Could not seed the sample database \"$DB\": ") << true;
}

void TestSampleDatabase::seedFailureNamesTheDatabase()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(bool, existed);
    QFile plain(m_dir->filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString path = m_dir->filePath(file);
    const HostSettings settings = settingsFor("Name=" + path.toUtf8() + "\n");
    if (existed) {
        QVERIFY(SampleDatabase::seed(settings));
        execute(path, QStringLiteral("drop table Lis_InstOrder"));
    }

    try {
        SampleDatabase::seed(settings);
        QFAIL("seeding did not fail");
    } catch (const HostFamilyError &e) {
        // QString::replace changes message itself and returns it, so both markers are filled in
        // one chain.
        const QString start = message.replace(QLatin1String("$FOLDER"), QFileInfo(path).absolutePath())
                                  .replace(QLatin1String("$DB"), path);
        QVERIFY2(e.message().startsWith(start), qPrintable(e.message()));
    }
    // A file that was there stays with its rows; none is left behind.
    QCOMPARE(QFile::exists(path), existed);
    // Asked only for a file that was there: opening a missing path with SQLite would create it.
    if (existed)
        QVERIFY(rowCount(path, QStringLiteral("Ris_OrderToItem")) > 500);
}

QTEST_MAIN(TestSampleDatabase)
#include "tst_sampledatabase.moc"
