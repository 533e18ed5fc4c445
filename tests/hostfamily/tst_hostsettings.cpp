// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "HostSettings.h"
#include "LoggedMessages.h"

#include <QDir>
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
    void fileFoundAsQStandardPathsLocatesIt_data();
    void fileFoundAsQStandardPathsLocatesIt();
    void readsEveryKey();
    void emptyNumbersAreNotSet();
    void valuesReadAsWritten_data();
    void valuesReadAsWritten();
    void unusableValueFailsNamingTheKey_data();
    void unusableValueFailsNamingTheKey();
    void unreadableFileFailsEveryKey();

private:
    void writeConfig(const QByteArray &content) const;

    // Held by pointer so that init can put a new folder in place of the old one for each run.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestHostSettings::init()
{
    // Replacing the pointer deletes the previous folder with its files, so no row can find a
    // settings file written by an earlier one.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Only the paths are set here. The folders do not exist until a test creates them, which is
    // what lets missingFileGivesDefaults find no file.
    qputenv("XDG_CONFIG_HOME", m_dir->filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", m_dir->filePath(QStringLiteral("data")).toUtf8());
    // Two system-wide folders of the test's own, never the machine's.
    qputenv("XDG_CONFIG_DIRS",
            (m_dir->filePath(QStringLiteral("site")) + u':' + m_dir->filePath(QStringLiteral("vendor"))).toUtf8());
    // A value inherited from the shell that starts the test would otherwise name the file to read.
    qunsetenv("VARN_HOST_CONFIG");
}

void TestHostSettings::cleanup()
{
    qunsetenv("VARN_HOST_CONFIG");
    qunsetenv("XDG_CONFIG_DIRS");
}

void TestHostSettings::writeConfig(const QByteArray &content) const
{
    // The file lies directly in the temporary folder, outside the XDG folders, so it is found only
    // through VARN_HOST_CONFIG.
    QFile file(m_dir->filePath(QStringLiteral("host.conf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing writes out the buffered content, so a HostSettings made after this call reads the
    // whole file.
    file.close();
    qputenv("VARN_HOST_CONFIG", file.fileName().toUtf8());
}

void TestHostSettings::missingFileGivesDefaults()
{
    const HostSettings settings;

    // With no file anywhere, configPath still gives the user's path, so configFound is what tells
    // a missing file from one that was read.
    QCOMPARE(settings.configPath(), m_dir->filePath(QStringLiteral("config/varn/varn-host.conf")));
    QVERIFY(!settings.configFound());
    QCOMPARE(settings.databaseDriver(), QStringLiteral("QSQLITE"));
    QCOMPARE(settings.databaseName(), m_dir->filePath(QStringLiteral("data/varn/sample.sqlite")));
    // True here because the name is the default one; readsEveryKey checks that a name of its own
    // makes it false.
    QVERIFY(settings.usesSampleDatabase());
    // QString compares a null and an empty string as equal, so these checks accept either for a
    // setting that is not given.
    QCOMPARE(settings.databaseHost(), QString());
    QCOMPARE(settings.databasePort(), QString());
    QCOMPARE(settings.databaseUser(), QString());
    QCOMPARE(settings.databaseConnectOptions(), QString());
    QCOMPARE(settings.iniFilePath(), m_dir->filePath(QStringLiteral("config/varn/varn.ini")));
    QCOMPARE(settings.displayStyle(), 0);
}

void TestHostSettings::defaultPathsFollowXdgFolders()
{
    // mkpath creates the missing parent folders too, which opening a QFile for writing would not
    // do.
    QDir(m_dir->path()).mkpath(QStringLiteral("config/varn"));
    QFile file(m_dir->filePath(QStringLiteral("config/varn/varn-host.conf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[BaseInfo]\nDisplayStyle=3\n");
    file.close();

    // The settings object is made only after the file is closed, and VARN_HOST_CONFIG is unset, so
    // the 3 can come only from the user's folder.
    QCOMPARE(HostSettings().displayStyle(), 3);
}

void TestHostSettings::environmentNamesTheFile()
{
    writeConfig("[BaseInfo]\nDisplayStyle=2\n");

    const HostSettings settings;

    QCOMPARE(settings.configPath(), m_dir->filePath(QStringLiteral("host.conf")));
    QCOMPARE(settings.displayStyle(), 2);
    // A file that lacks a key leaves that key at its default; the other values do not depend on
    // the file being complete.
    QCOMPARE(settings.databaseDriver(), QStringLiteral("QSQLITE"));
}

// The user's folder, then each system-wide one in turn; the first file
// found is read, alone; VARN_HOST_CONFIG wins over all of them.
void TestHostSettings::fileFoundAsQStandardPathsLocatesIt_data()
{
    QTest::addColumn<QStringList>("folders"); // configuration folders that hold varn/varn-host.conf
    QTest::addColumn<bool>("environment"); // VARN_HOST_CONFIG names host.conf
    // The first part of this path is also the IniFile value expected, so
    // "site/varn/varn-host.conf" stands for a file whose IniFile is "site".
    QTest::addColumn<QString>("read"); // the file read, in the temporary folder

    const QString user = QStringLiteral("config");
    const QString site = QStringLiteral("site");
    const QString vendor = QStringLiteral("vendor");
    QTest::newRow("the first system-wide folder") << QStringList{site} << false << QStringLiteral("site/varn/varn-host.conf");
    QTest::newRow("the second system-wide folder") << QStringList{vendor} << false << QStringLiteral("vendor/varn/varn-host.conf");
    // Both files exist here and the site folder comes first in XDG_CONFIG_DIRS, so the order of
    // that list decides.
    QTest::newRow("the first of two system-wide files")
        << QStringList{site, vendor} << false << QStringLiteral("site/varn/varn-host.conf");
    QTest::newRow("the user's file over the system-wide ones")
        << QStringList{user, site, vendor} << false << QStringLiteral("config/varn/varn-host.conf");
    QTest::newRow("VARN_HOST_CONFIG over every folder") << QStringList{user, site} << true << QStringLiteral("host.conf");
}

void TestHostSettings::fileFoundAsQStandardPathsLocatesIt()
{
    QFETCH(QStringList, folders);
    QFETCH(bool, environment);
    QFETCH(QString, read);
    // Each file names its own folder as its settings store.
    for (const QString &folder : folders) {
        QVERIFY(QDir(m_dir->path()).mkpath(folder + QStringLiteral("/varn")));
        QFile file(m_dir->filePath(folder + QStringLiteral("/varn/varn-host.conf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The differing IniFile text shows whose content was read, which the path alone would not
        // prove. The file is closed when it goes out of scope at the end of each round.
        file.write("[Common]\nIniFile=" + folder.toUtf8() + "\n");
    }
    if (environment)
        writeConfig("[Common]\nIniFile=host.conf\n");

    const HostSettings settings;

    QCOMPARE(settings.configPath(), m_dir->filePath(read));
    QVERIFY(settings.configFound());
    // For "vendor/varn/varn-host.conf" the part before the first slash is "vendor", the text
    // written into that file. For "host.conf" there is no slash, so the whole name is compared.
    QCOMPARE(settings.iniFilePath(), read.section(u'/', 0, 0));
    // The list is the same for every row: the user's folder, then the system-wide ones in order,
    // whether or not a file exists there. The file named by VARN_HOST_CONFIG is not part of it.
    const QStringList searched{m_dir->filePath(QStringLiteral("config/varn/varn-host.conf")),
                               m_dir->filePath(QStringLiteral("site/varn/varn-host.conf")),
                               m_dir->filePath(QStringLiteral("vendor/varn/varn-host.conf"))};
    QCOMPARE(HostSettings::searchedConfigPaths(), searched);
}

void TestHostSettings::readsEveryKey()
{
    // The Chinese characters in two of the paths check that the file is read as UTF-8.
    // ConnectOptions is written in double quotes, which must be gone from the value read.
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
    QVERIFY(!settings.usesSampleDatabase());
    QCOMPARE(settings.databaseHost(), QStringLiteral("db.hospital.example"));
    QCOMPARE(settings.databasePort(), QStringLiteral("5433"));
    QCOMPARE(settings.databaseUser(), QStringLiteral("varn"));
    QCOMPARE(settings.databaseConnectOptions(), QStringLiteral("connect_timeout=5;sslmode=require"));
    QCOMPARE(settings.iniFilePath(), QStringLiteral("/etc/varn/客户端.ini"));
    QCOMPARE(settings.displayStyle(), 4);
}

void TestHostSettings::emptyNumbersAreNotSet()
{
    // A key with nothing after the equals sign counts as not given, so it yields the default
    // instead of failing as "not a number".
    writeConfig("[Database]\nPort=\n[BaseInfo]\nDisplayStyle=\n");

    const HostSettings settings;

    QCOMPARE(settings.databasePort(), QString());
    QCOMPARE(settings.displayStyle(), 0);
}

namespace {

// The value of key as its accessor gives it, numbers in decimal.
QString valueOf(const HostSettings &settings, const QString &key)
{
    // The accessors throw on an unusable value and this function lets that pass:
    // valuesReadAsWritten expects no throw, while failureOf catches it.
    if (key == QLatin1String("Database/Driver"))
        return settings.databaseDriver();
    if (key == QLatin1String("Database/Name"))
        return settings.databaseName();
    if (key == QLatin1String("Database/Host"))
        return settings.databaseHost();
    if (key == QLatin1String("Database/Port"))
        return settings.databasePort();
    if (key == QLatin1String("Database/User"))
        return settings.databaseUser();
    if (key == QLatin1String("Database/ConnectOptions"))
        return settings.databaseConnectOptions();
    if (key == QLatin1String("Common/IniFile"))
        return settings.iniFilePath();
    // The number becomes text so that one string column can hold the expected value of every key.
    if (key == QLatin1String("BaseInfo/DisplayStyle"))
        return QString::number(settings.displayStyle());
    // qFatal ends the whole test program, so a key added to the data tables needs a branch here
    // first.
    qFatal("no accessor for %s", qPrintable(key));
}

// The message of the failure that reading key throws, empty when it throws none.
QString failureOf(const HostSettings &settings, const QString &key)
{
    try {
        // The value is dropped, as only the exception matters here.
        valueOf(settings, key);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    // An empty result cannot start with the text the callers look for, so a reading that wrongly
    // succeeds fails their check.
    return QString();
}

// A settings file with these lines added to the section of key, for
// PostgreSQL unless the lines name a driver.
QByteArray configWith(const QString &key, const QByteArray &lines)
{
    // The part before the slash names the section, so "Database/Port" gives "Database".
    const QByteArray section = key.section(u'/', 0, 0).toUtf8();
    const QByteArray driver = lines.startsWith("Driver=") ? QByteArray() : QByteArray("[Database]\nDriver=QPSQL\n");
    return driver + "[" + section + "]\n" + lines;
}

} // namespace

// A comma, a quote or a semicolon is part of the value, written plain or in
// double quotes; nothing turns it into a list or a comment.
void TestHostSettings::valuesReadAsWritten_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("value");

    // The lines arrive as a C string, which would end at a NUL character; the table of unusable
    // values therefore uses a lambda that takes a QByteArray.
    const auto row = [](const char *name, const char *key, const char *lines, const char *value) {
        QTest::newRow(name) << QString::fromUtf8(key) << QByteArray(lines) << QString::fromUtf8(value);
    };
    row("Driver, comma", "Database/Driver", "Driver=QPSQL,QSQLITE\n", "QPSQL,QSQLITE");
    row("Name, comma", "Database/Name", "Name=/var/lib/his,2.db\n", "/var/lib/his,2.db");
    row("Name, comma, quoted", "Database/Name", "Name=\"/var/lib/his,2.db\"\n", "/var/lib/his,2.db");
    // Quotes count as quoting only when the value starts with one. Here it starts with a letter,
    // so they stay in the value.
    row("Name, quotes inside", "Database/Name", "Name=his\"2\" o'brien\n", "his\"2\" o'brien");
    // Inside a quoted value a backslash before a double quote stands for the quote alone, so the
    // result equals that of the plain row above.
    row("Name, quotes inside, quoted", "Database/Name", "Name=\"his\\\"2\\\" o'brien\"\n", "his\"2\" o'brien");
    row("Name, semicolon", "Database/Name", "Name=his;2\n", "his;2");
    row("Name, all three, quoted", "Database/Name", "Name=\"varn, \\\"his\\\"; 'x'\"\n", "varn, \"his\"; 'x'");
    row("Host, list of sockets", "Database/Host", "Host=/run/pg-a,/run/pg-b\n", "/run/pg-a,/run/pg-b");
    row("Host, list of sockets, quoted", "Database/Host", "Host=\"/run/pg-a,/run/pg-b\"\n", "/run/pg-a,/run/pg-b");
    // Blanks at both ends of the value are dropped, while those around the comma are kept.
    row("Host, list of names with blanks", "Database/Host", "Host= db1.example , db2.example \n", "db1.example , db2.example");
    row("Host, quote and semicolon", "Database/Host", "Host=/run/it's;\"here\"\n", "/run/it's;\"here\"");
    row("Port, one", "Database/Port", "Port=5433\n", "5433");
    row("Port, quoted", "Database/Port", "Port=\"5433\"\n", "5433");
    // One port is accepted for two hosts, as is one for each host in the next row; other counts
    // fail in the table of unusable values.
    row("Port, one for all hosts", "Database/Port", "Host=/a,/b\nPort=5433\n", "5433");
    row("Port, one for each host", "Database/Port", "Host=/a,/b\nPort=5433,5434\n", "5433,5434");
    row("Port, list, quoted", "Database/Port", "Host=/a,/b\nPort=\"5433,5434\"\n", "5433,5434");
    // The empty item still counts, so ",5434" is two ports for two hosts.
    row("Port, an empty item is libpq's default", "Database/Port", "Host=/a,/b\nPort=,5434\n", ",5434");
    row("User, all three", "Database/User", "User=varn, \"ws\"; 'x'\n", "varn, \"ws\"; 'x'");
    row("ConnectOptions, semicolons plain", "Database/ConnectOptions", "ConnectOptions=connect_timeout=5;sslmode=require\n",
        "connect_timeout=5;sslmode=require");
    row("ConnectOptions, semicolons quoted", "Database/ConnectOptions", "ConnectOptions=\"connect_timeout=5;sslmode=require\"\n",
        "connect_timeout=5;sslmode=require");
    // The value starts with a letter, so it is read as plain text: the single quotes, the
    // backslashes and the inner double quotes all stay for libpq to interpret.
    row("ConnectOptions, comma and quotes in a value", "Database/ConnectOptions",
        "ConnectOptions=application_name='ward 3, bed \\'7\\' \"east\"';target_session_attrs=prefer-standby\n",
        "application_name='ward 3, bed \\'7\\' \"east\"';target_session_attrs=prefer-standby");
    row("ConnectOptions, backslash kept in plain text", "Database/ConnectOptions", "ConnectOptions=application_name=a\\ b\n",
        "application_name=a\\ b");
    // A user among the options is accepted because Database/User is not given; with both present,
    // reading fails.
    row("ConnectOptions, user without User", "Database/ConnectOptions", "ConnectOptions=user=varn_ws\n", "user=varn_ws");
    // Options may be separated by blanks as well as by semicolons, and the text is passed on
    // unchanged.
    row("ConnectOptions, a service", "Database/ConnectOptions", "ConnectOptions=service=his sslmode=verify-full\n",
        "service=his sslmode=verify-full");
    row("IniFile, comma", "Common/IniFile", "IniFile=/etc/varn/a,b.ini\n", "/etc/varn/a,b.ini");
    row("IniFile, quote", "Common/IniFile", "IniFile=/etc/varn/\"a\".ini\n", "/etc/varn/\"a\".ini");
    row("IniFile, semicolon, quoted", "Common/IniFile", "IniFile=\"/etc/varn/a;b.ini\"\n", "/etc/varn/a;b.ini");
    // The quotes are removed before the text is turned into a number.
    row("DisplayStyle, quoted", "BaseInfo/DisplayStyle", "DisplayStyle=\"3\"\n", "3");
}

void TestHostSettings::valuesReadAsWritten()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, lines);
    QFETCH(QString, value);
    // The file has to be in place before the HostSettings object below is made.
    writeConfig(configWith(key, lines));

    const HostSettings settings;

    QString read;
    // The variable is declared outside because the macro only runs the assignment. An exception is
    // then reported as a failure of this row.
    QVERIFY_THROWS_NO_EXCEPTION(read = valueOf(settings, key));
    QCOMPARE(read, value);
}

namespace {

// A distinctive text that occurs nowhere else in the messages expected, so a plain search is
// enough to find it in a message or a log line.
const QByteArray password = "Zu8-secret-pw";

} // namespace

// A value that cannot be used as written, or that would weaken the
// connection unseen or make its failure name the wrong server, fails naming
// the file and the key; no message and no log line shows a password.
void TestHostSettings::unusableValueFailsNamingTheKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("lines");
    // A part of the message, not the whole: the test checks the start, with key and path,
    // separately.
    QTest::addColumn<QString>("problem");

    // Takes the lines as a QByteArray, which carries its length, so rows with a NUL character or
    // bytes that are not UTF-8 reach the file intact.
    const auto row = [](const char *name, const char *key, const QByteArray &lines, const char *problem) {
        QTest::newRow(name) << QString::fromUtf8(key) << lines << QString::fromUtf8(problem);
    };
    row("Port, words", "Database/Port", "Port=WinXP\n", "is \"WinXP\", which is not a port number");
    row("Port, fraction", "Database/Port", "Port=1.5\n", "is \"1.5\", which is not a port number");
    // 0 and 65536 are the values just outside the valid range of 1 to 65535.
    row("Port, zero", "Database/Port", "Port=0\n", "is \"0\", which is not a port number");
    row("Port, too large", "Database/Port", "Port=65536\n", "is \"65536\", which is not a port number");
    row("Port, semicolon", "Database/Port", "Port=5432;5433\n", "is \"5432;5433\", which is not a port number");
    // Text after the value is not taken as a comment; it becomes part of the value and makes the
    // number unusable.
    row("Port, comment after it", "Database/Port", "Port=5432 ; the default\n", "is \"5432 ; the default\"");
    row("Port, bad item in a list", "Database/Port", "Host=/a,/b\nPort=5432,x\n", "is \"5432,x\", which is not a port number");
    // Three ports cannot be matched to two hosts. Only a single port or exactly one for each host
    // is accepted.
    row("Port, list longer than the hosts", "Database/Port", "Host=/a,/b\nPort=1,2,3\n",
        "names 3 ports for the 2 hosts of Database/Host");
    row("Port, list for one host", "Database/Port", "Host=/a\nPort=1,2\n", "names 2 ports for the 1 hosts of Database/Host");
    // Lists belong to the PostgreSQL host list. With SQLite the same text is judged as one port
    // number, hence the different message from the row above.
    row("Port, list for SQLite", "Database/Port", "Driver=QSQLITE\nPort=1,2\n", "is \"1,2\", which is not a port number");
    // A semicolon separates options, even within single quotes, so this value could not be passed
    // on whole and is refused instead of being cut.
    row("ConnectOptions, semicolon in a quoted value", "Database/ConnectOptions",
        "ConnectOptions=application_name='ward 3; bed 7'\n", "has a ';' inside the value of an option");
    row("ConnectOptions, escaped semicolon", "Database/ConnectOptions", "ConnectOptions=application_name=a\\;b\n",
        "has a ';' inside the value of an option");
    row("DisplayStyle, words", "BaseInfo/DisplayStyle", "DisplayStyle=WinXP\n", "is \"WinXP\", which is not a whole number");
    row("DisplayStyle, fraction", "BaseInfo/DisplayStyle", "DisplayStyle=1.5\n", "is \"1.5\", which is not a whole number");
    row("DisplayStyle, comma", "BaseInfo/DisplayStyle", "DisplayStyle=1,2\n", "is \"1,2\", which is not a whole number");
    row("DisplayStyle, semicolon", "BaseInfo/DisplayStyle", "DisplayStyle=3;4\n", "is \"3;4\", which is not a whole number");
    // The line number is that of the added line: the three lines that configWith puts before it
    // make it the fourth.
    row("Host, unterminated quote", "Database/Host", "Host=\"/run/pg-a,/run/pg-b\n",
        "on line 4 starts with a double quote but is not one quoted text");
    row("Name, text after the closing quote", "Database/Name", "Name=\"his\" 2\n",
        "starts with a double quote but is not one quoted text");
    row("IniFile, quote at the start only", "Common/IniFile", "IniFile=\"/etc/varn/a\"b.ini\n",
        "starts with a double quote but is not one quoted text");
    // Neither value wins silently; the message names both lines, which are the fourth and fifth of
    // the file.
    row("Host, given twice", "Database/Host", "Host=/run/pg-a\nHost=/run/pg-b\n", "is given twice, on lines 4 and 5");
    row("Driver, given twice in two sections", "Database/Driver", "Driver=QSQLITE\n[Database]\nDriver=QPSQL\n",
        "is given twice, on lines 2 and 4");
    // The raw bytes are written to the file as they are; passing them through a QString would have
    // replaced them with valid text.
    row("User, not UTF-8", "Database/User", "User=\xd1\xee\xb9\xa4\n", "on line 4 is not UTF-8 text");
    // Built with an explicit length of one, since a literal holding only this character would
    // count as an empty string.
    const QByteArray nul(1, '\0');
    // Starts with a blank so that it can be appended to other options as one more option.
    const QByteArray secret = " password=" + password;
    // libpq takes its options as a C string, which ends at the NUL. It would see only
    // connect_timeout=5 and never the sslmode=verify-full that follows.
    row("ConnectOptions, a NUL before the certificate check", "Database/ConnectOptions",
        "ConnectOptions=connect_timeout=5" + nul + " sslmode=verify-full sslrootcert=/etc/varn/ca.crt" + secret + "\n",
        "on line 4 holds a NUL character");
    row("Host, a NUL", "Database/Host", "Host=a" + nul + "x\n", "on line 4 holds a NUL character");
    row("Name, a NUL in quotes", "Database/Name", "Name=\"his" + nul + "\"\n", "on line 4 holds a NUL character");
    // libpq lets a later option override an earlier one, so sslmode=disable would undo verify-full
    // without a word.
    row("ConnectOptions, sslmode twice", "Database/ConnectOptions",
        "ConnectOptions=sslmode=verify-full sslrootcert=/etc/varn/ca.crt" + secret + " sslmode=disable\n",
        "names the option sslmode twice");
    row("ConnectOptions, password twice", "Database/ConnectOptions", "ConnectOptions=" + secret + ";" + secret + "\n",
        "names the option password twice");
    row("ConnectOptions, host", "Database/ConnectOptions", "Host=/run/pg\nConnectOptions=host=db2" + secret + "\n",
        "gives host, which belongs in Database/Host");
    // The host is refused among the options even when Database/Host is empty, unlike the user,
    // which is refused only beside Database/User.
    row("ConnectOptions, host without Host", "Database/ConnectOptions", "ConnectOptions=host=db2" + secret + "\n",
        "gives host, which belongs in Database/Host");
    row("ConnectOptions, hostaddr", "Database/ConnectOptions", "ConnectOptions=hostaddr=192.0.2.7" + secret + "\n",
        "gives hostaddr, which belongs in Database/Host");
    row("ConnectOptions, port", "Database/ConnectOptions", "Port=5432\nConnectOptions=port=5433" + secret + "\n",
        "gives port, which belongs in Database/Port");
    row("ConnectOptions, dbname", "Database/ConnectOptions", "ConnectOptions='dbname=x'" + secret + " dbname=his\n",
        "gives dbname, which belongs in Database/Name");
    // The counterpart of the accepted row "user without User": the option conflicts only because
    // User is given as well.
    row("ConnectOptions, user beside User", "Database/ConnectOptions",
        "User=varn_ws\nConnectOptions=user=postgres" + secret + "\n", "gives user, which Database/User gives too");
    row("ConnectOptions, a password with a semicolon inside a quoted value", "Database/ConnectOptions",
        "ConnectOptions=password='" + password + ";x'\n", "has a ';' inside the value of an option");
    row("ConnectOptions, a broken quote after a password", "Database/ConnectOptions",
        "ConnectOptions=" + secret + " application_name='ward 3\n", "has a quoted value that is not closed");
    row("ConnectOptions, a password in an unclosed quote", "Database/ConnectOptions",
        "ConnectOptions=password='" + password + "\n", "has a quoted value that is not closed");
    // The message quotes the word that lacks its equals sign, but must stop there, because the
    // next word is the password itself.
    row("ConnectOptions, a password without its '='", "Database/ConnectOptions",
        "ConnectOptions=connect_timeout=5 password " + password + "\n", "has no '=' after \"password\"");
    // The double quote opens the whole value and is never closed, so reading fails on the quoting
    // and the message cannot show the text after it.
    row("ConnectOptions, an sslpassword and a broken quote", "Database/ConnectOptions",
        "ConnectOptions=\"sslpassword=" + password + " sslmode=require\n", "starts with a double quote");
    row("ConnectOptions, a password in a double-quoted value with text after it", "Database/ConnectOptions",
        "ConnectOptions=\"password=" + password + "\" x\n", "starts with a double quote but is not one quoted text");
    // The other port rows expect the value to be quoted in the message. This one expects only the
    // end of the sentence, since quoting the value would show the password.
    row("Port, a password written into it", "Database/Port", "Port=5432" + secret + "\n", "which is not a port number");
}

void TestHostSettings::unusableValueFailsNamingTheKey()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, lines);
    QFETCH(QString, problem);
    // The extra section makes sure that the unusable line is not the last one, so a quote left
    // open has further lines after it.
    writeConfig(configWith(key, lines) + "[Other]\nKey=1\n");
    // Declared before the settings object, so lines logged while the file is being read are
    // searched too.
    const LoggedMessages logged;

    const HostSettings settings;

    const QString message = failureOf(settings, key);
    // Both arguments go in with one call of arg, so a percent sign in the path cannot be mistaken
    // for a placeholder.
    const QString start = QStringLiteral("The host setting %1 in \"%2\" ").arg(key, settings.configPath());
    QVERIFY2(message.startsWith(start), qPrintable(message));
    QVERIFY2(message.contains(problem), qPrintable(message));
    QVERIFY2(!message.contains(QChar(0)), qPrintable(message));
    QVERIFY2(!message.contains(QString::fromUtf8(password)), qPrintable(message));
    QVERIFY(!logged.contain(QString::fromUtf8(password)));
    // The other keys still read.
    const bool style = key == QLatin1String("BaseInfo/DisplayStyle");
    // DisplayStyle is the second key read, except in the rows where it is the one that fails;
    // IniFile then takes its place. Neither is set in those files, so both give their defaults.
    QVERIFY_THROWS_NO_EXCEPTION(
        valueOf(settings, style ? QStringLiteral("Common/IniFile") : QStringLiteral("BaseInfo/DisplayStyle")));
}

void TestHostSettings::unreadableFileFailsEveryKey()
{
    // A folder in the file's place cannot be read, even by root.
    QDir(m_dir->path()).mkpath(QStringLiteral("host.conf"));
    // The path is set directly because writeConfig would try to open a file there, which a folder
    // of that name prevents.
    qputenv("VARN_HOST_CONFIG", m_dir->filePath(QStringLiteral("host.conf")).toUtf8());

    // Making the object must not throw even though the file cannot be read; the failure appears
    // when a value is asked for.
    const HostSettings settings;

    const QString expected = QStringLiteral("Could not read the host settings file \"%1\": ").arg(settings.configPath());
    // The keys cover all three sections. A file that exists but cannot be read never falls back to
    // the defaults, unlike a missing one, and the message names the file instead of a key.
    for (const char *key : {"Database/Driver", "Database/Host", "Common/IniFile", "BaseInfo/DisplayStyle"}) {
        const QString message = failureOf(settings, QString::fromUtf8(key));
        QVERIFY2(message.startsWith(expected), qPrintable(message));
    }
}

QTEST_MAIN(TestHostSettings)
#include "tst_hostsettings.moc"
