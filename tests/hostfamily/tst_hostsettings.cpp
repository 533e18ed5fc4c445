#include "HostSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace varn::hostfamily;

// Points the XDG folders and VARN_HOST_CONFIG at a temporary folder, so
// neither the defaults nor the file come from the machine running the test.
class TestHostSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void missingFileGivesDefaults();
    void defaultPathsFollowXdgFolders();
    void environmentNamesTheFile();
    void readsEveryKey();
    void badNumbersFallBack_data();
    void badNumbersFallBack();

private:
    void writeConfig(const QByteArray &content) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestHostSettings::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    qputenv("XDG_CONFIG_HOME", m_dir->filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("data")).toUtf8());
    qunsetenv("VARN_HOST_CONFIG");
}

void TestHostSettings::cleanup()
{
    qunsetenv("VARN_HOST_CONFIG");
}

void TestHostSettings::writeConfig(const QByteArray &content) const
{
    QFile file(m_dir->filePath(QStringLiteral("host.conf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    qputenv("VARN_HOST_CONFIG", file.fileName().toUtf8());
}

void TestHostSettings::missingFileGivesDefaults()
{
    const HostSettings settings;

    QCOMPARE(settings.configPath(), m_dir->filePath(QStringLiteral("config/varn/varn-host.conf")));
    QCOMPARE(settings.databaseDriver(), QStringLiteral("QSQLITE"));
    QCOMPARE(settings.databaseName(), m_dir->filePath(QStringLiteral("data/varn/sample.sqlite")));
    QCOMPARE(settings.databaseHost(), QString());
    QCOMPARE(settings.databasePort(), -1);
    QCOMPARE(settings.databaseUser(), QString());
    QCOMPARE(settings.databaseConnectOptions(), QString());
    QCOMPARE(settings.iniFilePath(), m_dir->filePath(QStringLiteral("config/varn/varn.ini")));
    QCOMPARE(settings.displayStyle(), 0);
}

void TestHostSettings::defaultPathsFollowXdgFolders()
{
    QDir(m_dir->path()).mkpath(QStringLiteral("config/varn"));
    QFile file(m_dir->filePath(QStringLiteral("config/varn/varn-host.conf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[BaseInfo]\nDisplayStyle=3\n");
    file.close();

    QCOMPARE(HostSettings().displayStyle(), 3);
}

void TestHostSettings::environmentNamesTheFile()
{
    writeConfig("[BaseInfo]\nDisplayStyle=2\n");

    const HostSettings settings;

    QCOMPARE(settings.configPath(), m_dir->filePath(QStringLiteral("host.conf")));
    QCOMPARE(settings.displayStyle(), 2);
    QCOMPARE(settings.databaseDriver(), QStringLiteral("QSQLITE"));
}

void TestHostSettings::readsEveryKey()
{
    writeConfig("[Database]\n"
                "Driver=QPSQL\n"
                "Name=/var/lib/医院/his.db\n"
                "Host=db.hospital.example\n"
                "Port=5433\n"
                "User=varn\n"
                "ConnectOptions=\"connect_timeout=5;sslmode=require\"\n"
                "[Common]\n"
                "IniFile=/etc/varn/客户端.ini\n"
                "[BaseInfo]\n"
                "DisplayStyle=4\n");

    const HostSettings settings;

    QCOMPARE(settings.databaseDriver(), QStringLiteral("QPSQL"));
    QCOMPARE(settings.databaseName(), QStringLiteral("/var/lib/医院/his.db"));
    QCOMPARE(settings.databaseHost(), QStringLiteral("db.hospital.example"));
    QCOMPARE(settings.databasePort(), 5433);
    QCOMPARE(settings.databaseUser(), QStringLiteral("varn"));
    QCOMPARE(settings.databaseConnectOptions(), QStringLiteral("connect_timeout=5;sslmode=require"));
    QCOMPARE(settings.iniFilePath(), QStringLiteral("/etc/varn/客户端.ini"));
    QCOMPARE(settings.displayStyle(), 4);
}

void TestHostSettings::badNumbersFallBack_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("words") << QByteArray("WinXP");
    QTest::newRow("fraction") << QByteArray("1.5");
}

void TestHostSettings::badNumbersFallBack()
{
    QFETCH(QByteArray, text);
    writeConfig("[Database]\nPort=" + text + "\n[BaseInfo]\nDisplayStyle=" + text + "\n");

    const HostSettings settings;

    QCOMPARE(settings.databasePort(), -1);
    QCOMPARE(settings.displayStyle(), 0);
}

QTEST_MAIN(TestHostSettings)
#include "tst_hostsettings.moc"
