#include "DatabaseConnection.h"
#include "HostSettings.h"
#include "TestDatabase.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace varn::hostfamily;

// Runs the built varn-host as a user would, with its XDG folders in a
// temporary folder so that it seeds its own sample database there.
class TestVarnHost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void unloadablePluginFails_data();
    void unloadablePluginFails();
    void screenshotShowsPicker_data();
    void screenshotShowsPicker();
    void seedsTheConfiguredDatabase_data();
    void seedsTheConfiguredDatabase();

private:
    int run(const QStringList &arguments);
    static int itemRows(const HostSettings &settings);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_config; // VARN_HOST_CONFIG for the host, or none
    QString m_stdout;
    QString m_stderr;
};

void TestVarnHost::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_config.clear();
}

int TestVarnHost::run(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir->filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir->filePath(QStringLiteral("data")));
    environment.remove(QStringLiteral("VARN_HOST_CONFIG"));
    if (!m_config.isEmpty())
        environment.insert(QStringLiteral("VARN_HOST_CONFIG"), m_config);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VARN_HOST_EXECUTABLE), QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen:configfile=" VARN_TEST_SCREEN)} + arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
    }
    m_stdout = QString::fromUtf8(process.readAllStandardOutput());
    m_stderr = QString::fromUtf8(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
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

    QCOMPARE(run({QStringLiteral("--plugin"), plugin}), 1);

    QVERIFY2(m_stderr.contains(reason), qPrintable(m_stderr));
    QVERIFY2(m_stdout.contains(QStringLiteral("Seeded the sample database ") + m_dir->filePath(QStringLiteral("data/varn/sample.sqlite"))),
             qPrintable(m_stdout));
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

    const int status = run({QStringLiteral("--plugin"), QStringLiteral(VARN_PICKER_LIBRARY), QStringLiteral("--mode"), mode,
                            QStringLiteral("--inst"), QStringLiteral("2"), QStringLiteral("--screenshot"), file});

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
    QTest::addColumn<QString>("exists");
    QTest::newRow("sqlite") << QStringLiteral("sqlite") << QStringLiteral("table Lis_InstOrder already exists");
    QTest::newRow("postgresql") << QStringLiteral("postgresql") << QStringLiteral("relation \"lis_instorder\" already exists");
}

void TestVarnHost::seedsTheConfiguredDatabase()
{
    QFETCH(QString, backend);
    QFETCH(QString, exists);
    const TestDatabase database(backend, QStringLiteral("varn_seeded"), m_dir->path());
    QVERIFY_THROWS_NO_EXCEPTION(database.createEmpty());
    const HostSettings settings = database.settings();
    m_config = settings.configPath();

    QCOMPARE(run({QStringLiteral("--seed-database")}), 0);
    QVERIFY2(m_stdout.contains(QStringLiteral("Seeded the sample database ") + settings.databaseName()), qPrintable(m_stdout));
    QCOMPARE(itemRows(settings), 561);

    // A second seeding changes nothing and says why.
    QCOMPARE(run({QStringLiteral("--seed-database")}), 1);
    QVERIFY2(m_stderr.contains(exists), qPrintable(m_stderr));
    QCOMPARE(itemRows(settings), 561);
}

QTEST_MAIN(TestVarnHost)
#include "tst_varnhost.moc"
