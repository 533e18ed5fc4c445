#include "IniFile.h"
#include "core/Exception.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace varn::platform;
using namespace varn::hostfamily;

class TestIniFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void roundTrip_data();
    void roundTrip();
    void chineseNamesAreReadableText();
    void writeKeepsOtherLines();
    void writeReplacesOnlyTheKey();
    void readsHandWrittenFile_data();
    void readsHandWrittenFile();
    void missingFileReadsNull();
    void writeCreatesFolder();
    void unwritableFileThrows();

private:
    QString filePath(const QString &name = QStringLiteral("varn.ini")) const { return m_dir->filePath(name); }
    QByteArray fileContent() const;
    void writeFile(const QByteArray &content) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestIniFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QByteArray TestIniFile::fileContent() const
{
    QFile file(filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestIniFile::writeFile(const QByteArray &content) const
{
    QFile file(filePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void TestIniFile::roundTrip_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("chinese section") << QStringLiteral("选择检查收费项目") << QStringLiteral("FormLeft") << QStringLiteral("200");
    QTest::newRow("chinese key and value") << QStringLiteral("窗口") << QStringLiteral("左边") << QStringLiteral("血常规");
    QTest::newRow("empty value") << QStringLiteral("S") << QStringLiteral("K") << QString("");
    QTest::newRow("leading and trailing blanks") << QStringLiteral("S") << QStringLiteral("K") << QStringLiteral("  尿胆原  ");
    QTest::newRow("equals signs") << QStringLiteral("S") << QStringLiteral("K") << QStringLiteral("a=b==c");
    QTest::newRow("semicolons") << QStringLiteral("S") << QStringLiteral("K") << QStringLiteral("血常规;尿常规;");
    QTest::newRow("leading semicolon") << QStringLiteral("S") << QStringLiteral("K") << QStringLiteral(";comment-like");
    QTest::newRow("quotes and backslashes") << QStringLiteral("S") << QStringLiteral("K") << QStringLiteral("\"C:\\路径\\\" \\n");
    QTest::newRow("line breaks") << QStringLiteral("S") << QStringLiteral("K") << QStringLiteral("first\nsecond\r\n");
    QTest::newRow("brackets") << QStringLiteral("S") << QStringLiteral("K") << QStringLiteral("[not a section]");
    QTest::newRow("key with equals and blanks") << QStringLiteral("S") << QStringLiteral(" a = b ") << QStringLiteral("v");
    QTest::newRow("key like a section") << QStringLiteral("S") << QStringLiteral("[S]") << QStringLiteral("v");
    QTest::newRow("key like a comment") << QStringLiteral("S") << QStringLiteral("#K") << QStringLiteral("v");
    QTest::newRow("section with brackets") << QStringLiteral("[内]") << QStringLiteral("K") << QStringLiteral("v");
    QTest::newRow("section with blanks") << QStringLiteral(" 宽 ") << QStringLiteral("K") << QStringLiteral("v");
}

void TestIniFile::roundTrip()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);

    IniFile(filePath()).write(section, key, value);
    IniFile(filePath()).write(QStringLiteral("Other"), QStringLiteral("After"), QStringLiteral("1"));

    const IniFile reread(filePath());
    QCOMPARE(reread.read(section, key), value);
    QCOMPARE(reread.read(QStringLiteral("Other"), QStringLiteral("After")), QStringLiteral("1"));
}

void TestIniFile::chineseNamesAreReadableText()
{
    IniFile(filePath()).write(QStringLiteral("选择检查收费项目"), QStringLiteral("窗口左边"), QStringLiteral("血常规"));

    QCOMPARE(QString::fromUtf8(fileContent()), QStringLiteral("[选择检查收费项目]\n窗口左边=血常规\n"));
}

void TestIniFile::writeKeepsOtherLines()
{
    writeFile("; 宿主设置\n"
              "[数据库]\n"
              "Name = sample.sqlite\n"
              "\n"
              "# placement\n"
              "[选择检查收费项目]\n"
              "FormLeft=200\n"
              "\n"
              "[Last]\n"
              "Key=Value\n");

    IniFile file(filePath());
    file.write(QStringLiteral("选择检查收费项目"), QStringLiteral("FormTop"), QStringLiteral("150"));
    file.write(QStringLiteral("New"), QStringLiteral("键"), QStringLiteral("值"));

    QCOMPARE(QString::fromUtf8(fileContent()),
             QStringLiteral("; 宿主设置\n"
                            "[数据库]\n"
                            "Name = sample.sqlite\n"
                            "\n"
                            "# placement\n"
                            "[选择检查收费项目]\n"
                            "FormLeft=200\n"
                            "FormTop=150\n"
                            "\n"
                            "[Last]\n"
                            "Key=Value\n"
                            "\n"
                            "[New]\n"
                            "键=值\n"));
}

void TestIniFile::writeReplacesOnlyTheKey()
{
    writeFile("\xEF\xBB\xBF[A]\r\nFormLeft=1\r\nFormTop=2\r\n[B]\r\nFormLeft=3\r\n");

    IniFile(filePath()).write(QStringLiteral("B"), QStringLiteral("FormLeft"), QStringLiteral("30"));

    QCOMPARE(fileContent(), QByteArray("\xEF\xBB\xBF[A]\r\nFormLeft=1\r\nFormTop=2\r\n[B]\r\nFormLeft=30\r\n"));
}

void TestIniFile::readsHandWrittenFile_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("blanks around name and value") << QStringLiteral("窗口") << QStringLiteral("宽度") << QStringLiteral("630");
    QTest::newRow("later key of the section") << QStringLiteral("窗口") << QStringLiteral("高度") << QStringLiteral("433");
    QTest::newRow("quoted value") << QStringLiteral("窗口") << QStringLiteral("标题") << QStringLiteral(" 选择 ");
    QTest::newRow("unterminated quote is plain text") << QStringLiteral("窗口") << QStringLiteral("半引号") << QStringLiteral("\"abc");
    QTest::newRow("names are case-sensitive") << QStringLiteral("窗口") << QStringLiteral("formleft") << QString();
    QTest::newRow("key of another section") << QStringLiteral("窗口") << QStringLiteral("Other") << QString();
    QTest::newRow("commented-out key") << QStringLiteral("窗口") << QStringLiteral("左边") << QString();
    QTest::newRow("absent section") << QStringLiteral("无") << QStringLiteral("宽度") << QString();
    QTest::newRow("empty value is not null") << QStringLiteral("其他") << QStringLiteral("Other") << QString("");
}

void TestIniFile::readsHandWrittenFile()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    writeFile("[窗口]\n"
              "  宽度 =  630  \n"
              ";左边=1\n"
              "FormLeft=5\n"
              "高度=433\n"
              "标题=\" 选择 \"\n"
              "半引号=\"abc\n"
              "not an entry\n"
              "  [ 其他 ]  \n"
              "Other=\n");

    const QString value = IniFile(filePath()).read(section, key);

    QCOMPARE(value.isNull(), expected.isNull());
    QCOMPARE(value, expected);
}

void TestIniFile::missingFileReadsNull()
{
    const IniFile file(filePath(QStringLiteral("absent.ini")));

    QVERIFY(file.read(QStringLiteral("选择检查收费项目"), QStringLiteral("FormLeft")).isNull());
    QVERIFY(!QFile::exists(file.path()));
}

void TestIniFile::writeCreatesFolder()
{
    IniFile file(m_dir->filePath(QStringLiteral("config/varn/varn.ini")));

    file.write(QStringLiteral("选择检查收费项目"), QStringLiteral("FormLeft"), QStringLiteral("-20"));

    QCOMPARE(file.read(QStringLiteral("选择检查收费项目"), QStringLiteral("FormLeft")), QStringLiteral("-20"));
}

void TestIniFile::unwritableFileThrows()
{
    writeFile("[A]\nK=1\n");
    // A path below a regular file cannot be written, whoever runs the test.
    const QString path = filePath() + QStringLiteral("/varn.ini");
    IniFile file(path);

    try {
        file.write(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("2"));
        QFAIL("writing below a regular file did not throw");
    } catch (const Exception &e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Could not write the settings file \"%1\": ").arg(path)),
                 qPrintable(e.message()));
        QVERIFY2(e.message().size() > path.size() + 40, "the message lacks the system's reason");
    }
    QCOMPARE(fileContent(), QByteArray("[A]\nK=1\n"));
}

QTEST_MAIN(TestIniFile)
#include "tst_inifile.moc"
