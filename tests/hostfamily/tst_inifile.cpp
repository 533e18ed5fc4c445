// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "HostFamilyError.h"
#include "IniFile.h"
#include "LimitedSpace.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace varn::hostfamily;

// Exercises the settings store through real files: the tests lay down bytes or start from nothing,
// call IniFile's read and write, and compare the values returned or the exact bytes left on disk.
// Qt Test runs the private slots by name, and a slot ending in _data supplies the rows that its
// namesake fetches column by column. The one shared state is a temporary folder, which init()
// replaces before every run, so no test sees another's files. The later tests turn to failure: an
// unwritable path, a full disk, a lock held or abandoned, and temporary files left behind. There
// the old content must survive, and a lock nobody holds must not block a write.
class TestIniFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row, so rows of
    // one test do not share files either.
    void init();
    void roundTrip_data();
    void roundTrip();
    void chineseNamesAreReadableText();
    void writeKeepsOtherLines();
    void writeReplacesOnlyTheKey();
    void writeKeepsOtherProgramsBytes_data();
    void writeKeepsOtherProgramsBytes();
    void readsHandWrittenFile_data();
    void readsHandWrittenFile();
    void missingFileReadsNull();
    void writeCreatesFolder();
    void unwritableFileThrows();
    void fullDiskKeepsTheFile_data();
    void fullDiskKeepsTheFile();
    void heldLockFailsTheWrite();
    void unwrittenLockIsTakenOver_data();
    void unwrittenLockIsTakenOver();
    void openingRemovesOrphans_data();
    void openingRemovesOrphans();

private:
    // Valid only once init() has made the folder, since m_dir is null until then.
    QString filePath(const QString &name = QStringLiteral("varn.ini")) const { return m_dir->filePath(name); }
    QByteArray fileContent() const { return contentOf(filePath()); }
    void writeFile(const QByteArray &content) const { writeFileAt(filePath(), content); }
    // Returns an empty array both for an empty file and for one that cannot be opened, so an
    // expected empty content would not prove that the file exists.
    static QByteArray contentOf(const QString &path);
    static void writeFileAt(const QString &path, const QByteArray &content);

    // Held by pointer so that init() can put a new folder in its place. Assigning the new one
    // destroys the old QTemporaryDir, which deletes its folder and whatever a test left there.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestIniFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QByteArray TestIniFile::contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check here returns from this helper alone. The failure is recorded, but the calling
// test runs on to its next statement. The file is closed, and its buffer flushed, when the QFile
// goes out of scope.
void TestIniFile::writeFileAt(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// The rows hold text that means something to an INI parser, so a store that wrote it without care
// would read back something else.
void TestIniFile::roundTrip_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    QTest::newRow("chinese section") << QStringLiteral("选择检查收费项目") << QStringLiteral("FormLeft") << QStringLiteral("200");
    QTest::newRow("chinese key and value") << QStringLiteral("窗口") << QStringLiteral("左边") << QStringLiteral("血常规");
    // QString("") is empty but not null. QCOMPARE treats the two as equal, so this row proves only
    // that the value is empty; readsHandWrittenFile() tells them apart.
    QTest::newRow("empty value") << QStringLiteral("S") << QStringLiteral("K") << QString("");
    QTest::newRow("leading and trailing blanks") << QStringLiteral("S") << QStringLiteral("K") << QStringLiteral("  尿胆原  ");
    QTest::newRow("equals signs") << QStringLiteral("S") << QStringLiteral("K") << QStringLiteral("a=b==c");
    QTest::newRow("semicolons") << QStringLiteral("S") << QStringLiteral("K") << QStringLiteral("血常规;尿常规;");
    QTest::newRow("leading semicolon") << QStringLiteral("S") << QStringLiteral("K") << QStringLiteral(";comment-like");
    QTest::newRow("quotes and backslashes") << QStringLiteral("S") << QStringLiteral("K") << QStringLiteral("\"C:\\路径\\\" \\n");
    // Written as it stands, this value would spread over several lines of the file and the rest of
    // it would no longer belong to the key.
    QTest::newRow("line breaks") << QStringLiteral("S") << QStringLiteral("K") << QStringLiteral("first\nsecond\r\n");
    QTest::newRow("brackets") << QStringLiteral("S") << QStringLiteral("K") << QStringLiteral("[not a section]");
    // Blanks around a name are dropped in a hand-written file and the first equals sign ends it,
    // so this key survives only if the writer marks it in some way that the reader undoes.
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

    // Every step uses a new IniFile, so the value has to travel through the file and cannot come
    // from an object's memory.
    IniFile(filePath()).write(section, key, value);
    // The second write has to carry the odd names and values of the first through a rewrite of the
    // file, and its own entry must still be found after them.
    IniFile(filePath()).write(QStringLiteral("Other"), QStringLiteral("After"), QStringLiteral("1"));

    const IniFile reread(filePath());
    QCOMPARE(reread.read(section, key), value);
    QCOMPARE(reread.read(QStringLiteral("Other"), QStringLiteral("After")), QStringLiteral("1"));
}

void TestIniFile::chineseNamesAreReadableText()
{
    IniFile(filePath()).write(QStringLiteral("选择检查收费项目"), QStringLiteral("窗口左边"), QStringLiteral("血常规"));

    // Pins the form of a file made from nothing: UTF-8 without a byte order mark, LF line ends, no
    // blank line before the first section and no escaping of Chinese names.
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
    // The new key goes directly below the last entry of its section, before the blank line that
    // sets off [Last], so the spacing between sections stays as it was.
    file.write(QStringLiteral("选择检查收费项目"), QStringLiteral("FormTop"), QStringLiteral("150"));
    // A section the file lacks is added at the end, set off by one blank line.
    file.write(QStringLiteral("New"), QStringLiteral("键"), QStringLiteral("值"));

    QCOMPARE(QString::fromUtf8(fileContent()), QStringLiteral("; 宿主设置\n"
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
    // Both sections have a FormLeft, so a search that ignored sections would change the 1 in [A]
    // instead of the 3 in [B]. The byte order mark stands right before [A] and must neither hide
    // that header nor get lost.
    writeFile("\xEF\xBB\xBF[A]\r\nFormLeft=1\r\nFormTop=2\r\n[B]\r\nFormLeft=3\r\n");

    IniFile(filePath()).write(QStringLiteral("B"), QStringLiteral("FormLeft"), QStringLiteral("30"));

    QCOMPARE(fileContent(), QByteArray("\xEF\xBB\xBF[A]\r\nFormLeft=1\r\nFormTop=2\r\n[B]\r\nFormLeft=30\r\n"));
}

// A file shared with other programs: GBK text in a comment, a value and a
// section name, LF and CRLF lines mixed, the last line without a line end.
void TestIniFile::writeKeepsOtherProgramsBytes_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("expected");

    // The GBK bytes are not valid UTF-8, so decoding the whole file and encoding it again would
    // damage them; untouched lines have to be carried over as bytes. Five lines end in CRLF and
    // two in LF, which is why the rows that add lines to this content expect CRLF.
    const QByteArray shared = "; \xBC\xEC\xB2\xE9 by another program\r\n" // GBK 检查
                              "[\xD1\xAA\xB3\xA3\xB9\xE6]\r\n" // GBK 血常规
                              "Name=\xD1\xAA\xB3\xA3\xB9\xE6\n"
                              "[选择检查收费项目]\r\n"
                              "FormLeft=200\n"
                              "FormTop=150\r\n"
                              "[Other]\r\n"
                              "Last=\xB9\xE6";
    QTest::newRow("a key added inside a section")
        << shared << QStringLiteral("选择检查收费项目") << QStringLiteral("FormWidth")
        << QByteArray(shared).replace("FormTop=150\r\n", "FormTop=150\r\nFormWidth=630\r\n");
    QTest::newRow("a key replaced on an LF line keeps its LF")
        << shared << QStringLiteral("选择检查收费项目") << QStringLiteral("FormLeft")
        << QByteArray(shared).replace("FormLeft=200\n", "FormLeft=630\n");
    // The missing line end is supplied before the new key, and the file again ends without one, as
    // it did before.
    QTest::newRow("a key added after a last line without a line end")
        << shared << QStringLiteral("Other") << QStringLiteral("FormWidth") << QByteArray(shared + "\r\nFormWidth=630");
    // The first CRLF closes the last line, the second makes the blank line before the new section,
    // and the file still ends without a line end.
    QTest::newRow("a section added to a file without a last line end")
        << shared << QStringLiteral("新") << QStringLiteral("FormWidth") << QByteArray(shared + "\r\n\r\n[新]\r\nFormWidth=630");
    // Three lines end in LF and one in CRLF, so the added blank line, header and key all take LF.
    const QByteArray mostlyLf = "[A]\nK=\xB9\xE6\n[B]\r\nK=1\n";
    QTest::newRow("new lines take the most common line end")
        << mostlyLf << QStringLiteral("C") << QStringLiteral("K") << QByteArray(mostlyLf + "\n[C]\nK=630\n");
    // One CRLF and one LF make a tie, which the CRLF wins because it comes first in the file. The
    // existing K=1 line keeps its LF.
    QTest::newRow("an even count takes the first line end")
        << QByteArray("[A]\r\nK=1\n") << QStringLiteral("A") << QStringLiteral("L") << QByteArray("[A]\r\nK=1\nL=630\r\n");
}

void TestIniFile::writeKeepsOtherProgramsBytes()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QByteArray, expected);
    writeFile(content);

    // Every row writes 630, so the expected bytes differ only in where the entry goes and which
    // line ends it gets.
    IniFile(filePath()).write(section, key, QStringLiteral("630"));

    QCOMPARE(fileContent(), expected);
}

// A null QString() in the expected column means the key is absent, while QString("") means it is
// present with no value. The file that these rows query is written by the test function itself.
void TestIniFile::readsHandWrittenFile_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("blanks around name and value") << QStringLiteral("窗口") << QStringLiteral("宽度") << QStringLiteral("630");
    QTest::newRow("later key of the section") << QStringLiteral("窗口") << QStringLiteral("高度") << QStringLiteral("433");
    // Quotes are taken off and protect the blanks inside them, which would otherwise be trimmed as
    // they are for 宽度.
    QTest::newRow("quoted value") << QStringLiteral("窗口") << QStringLiteral("标题") << QStringLiteral(" 选择 ");
    // Without a closing quote the opening one is part of the value, so nothing is stripped.
    QTest::newRow("unterminated quote is plain text")
        << QStringLiteral("窗口") << QStringLiteral("半引号") << QStringLiteral("\"abc");
    QTest::newRow("names are case-sensitive") << QStringLiteral("窗口") << QStringLiteral("formleft") << QString();
    QTest::newRow("key of another section") << QStringLiteral("窗口") << QStringLiteral("Other") << QString();
    QTest::newRow("commented-out key") << QStringLiteral("窗口") << QStringLiteral("左边") << QString();
    QTest::newRow("absent section") << QStringLiteral("无") << QStringLiteral("宽度") << QString();
    // Its header is written as "  [ 其他 ]  ", so the row also shows that blanks outside and inside
    // the brackets are ignored.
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

    // Compared separately because QString's equality holds between a null and an empty string, so
    // the next check alone would accept an absent key for an empty value.
    QCOMPARE(value.isNull(), expected.isNull());
    QCOMPARE(value, expected);
}

void TestIniFile::missingFileReadsNull()
{
    const IniFile file(filePath(QStringLiteral("absent.ini")));

    QVERIFY(file.read(QStringLiteral("选择检查收费项目"), QStringLiteral("FormLeft")).isNull());
    // Opening and reading must leave no file behind; only a write may create one.
    QVERIFY(!QFile::exists(file.path()));
}

void TestIniFile::writeCreatesFolder()
{
    // Neither config nor varn exists below the temporary folder, so the write has to make both
    // levels.
    IniFile file(m_dir->filePath(QStringLiteral("config/varn/varn.ini")));

    file.write(QStringLiteral("选择检查收费项目"), QStringLiteral("FormLeft"), QStringLiteral("-20"));

    // Read through the object that wrote, so a write must also be visible to its own IniFile and
    // not just to one opened later.
    QCOMPARE(file.read(QStringLiteral("选择检查收费项目"), QStringLiteral("FormLeft")), QStringLiteral("-20"));
}

void TestIniFile::unwritableFileThrows()
{
    writeFile("[A]\nK=1\n");
    // A path below a regular file cannot be written, whoever runs the test.
    const QString path = filePath() + QStringLiteral("/varn.ini");
    // Stands outside the try block: opening a store on an impossible path must not throw, and the
    // error comes with the write.
    IniFile file(path);

    try {
        file.write(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("2"));
        QFAIL("writing below a regular file did not throw");
    } catch (const HostFamilyError &e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Could not write the settings file \"%1\": ").arg(path)),
                 qPrintable(e.message()));
        // The fixed text before and after the path is 38 characters long, so a size above path +
        // 40 means that at least three characters of reason follow.
        QVERIFY2(e.message().size() > path.size() + 40, "the message lacks the system's reason");
    }
    QCOMPARE(fileContent(), QByteArray("[A]\nK=1\n"));
}

// Each row gives the disk's free bytes at the moment of the write and the message for the stage
// that fails: making the lock file, or writing the settings once the lock is there.
void TestIniFile::fullDiskKeepsTheFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("valueSize");
    QTest::addColumn<qint64>("room");
    QTest::addColumn<QString>("expected"); // %1 the file, %2 the system's reason

    const QByteArray placement = "\xEF\xBB\xBF; 宿主设置\r\n[选择检查收费项目]\r\nFormLeft=200\r\nFormTop=150\r\n";
    QByteArray large = placement;
    // Grows the file past 12288 bytes. The index keeps the keys distinct.
    for (int i = 0; large.size() < 12 * 1024; ++i)
        large += "键" + QByteArray::number(i) + "=血常规;尿常规\r\n";
    const QString lockFailed = QStringLiteral(
        "Could not write the settings file \"%1\": the lock file \"%1.lock\" could not be made: %2");
    const QString writeFailed = QStringLiteral("Could not write the settings file \"%1\": %2");

    QTest::newRow("small file, no room at all") << placement << 3 << qint64(0) << lockFailed;
    // The 8000-byte value alone exceeds the 4096 bytes left, so the lock can be made but the new
    // content cannot fit.
    QTest::newRow("room for the lock alone") << placement << 8000 << qint64(4096) << writeFailed;
    // More than 12288 bytes of old content plus the 8000 of the value come to over 20288, so 16384
    // bytes run out part of the way through.
    QTest::newRow("large file, room for part of it") << large << 8000 << qint64(16384) << writeFailed;
}

void TestIniFile::fullDiskKeepsTheFile()
{
    QFETCH(QByteArray, content);
    QFETCH(int, valueSize);
    QFETCH(qint64, room);
    QFETCH(QString, expected);
    LimitedSpace space;
    QVERIFY2(space.isValid(), qPrintable(space.errorString()));
    qInfo("The disk: %s", qPrintable(space.description()));
    const QString path = space.path() + QStringLiteral("/varn.ini");
    // Has to come before leaveRoom(), while the disk still has space for the original file.
    writeFileAt(path, content);
    const QString section = QStringLiteral("选择检查收费项目");
    const QString value(valueSize, u'9');
    QVERIFY2(space.leaveRoom(room), qPrintable(space.errorString()));
    IniFile file(path);

    try {
        file.write(section, QStringLiteral("FormWidth"), value);
        QFAIL("the write did not fail");
    } catch (const HostFamilyError &e) {
        // The two-argument arg() fills both places in one pass, so a percent sign in the path is
        // not taken for a placeholder. Every %1 in the text gets the path.
        QCOMPARE(e.message(), expected.arg(path, space.reason()));
    }
    QCOMPARE(contentOf(path), content);
    // The filter matches any name containing varn.ini, so a leftover lock or half-written
    // temporary file, hidden or not, would appear beside the original and fail the check.
    QCOMPARE(QDir(space.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("varn.ini")),
             QStringList{QStringLiteral("varn.ini")});

    // The same IniFile then repeats the write, which shows that a failure leaves neither the
    // object nor a stale lock in the way of a later attempt.
    space.lift();
    file.write(section, QStringLiteral("FormWidth"), value);
    QCOMPARE(IniFile(path).read(section, QStringLiteral("FormWidth")), value);
}

void TestIniFile::heldLockFailsTheWrite()
{
    writeFile("[A]\nK=1\n");
    // Takes the lock under the name the store uses, the settings path plus .lock, and so stands in
    // for another writer.
    QLockFile held(filePath() + QStringLiteral(".lock"));
    QVERIFY(held.tryLock());
    qint64 pid = 0;
    QString host;
    QString program;
    // The expected message is built from what the lock file itself records, so it holds on any
    // machine and under any process number.
    QVERIFY(held.getLockInfo(&pid, &host, &program));
    IniFile file(filePath());
    QElapsedTimer waited;
    waited.start();

    try {
        file.write(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("2"));
        QFAIL("the write went through a held lock");
    } catch (const HostFamilyError &e) {
        QCOMPARE(e.message(),
                 QStringLiteral("Could not write the settings file \"%1\": the lock file \"%1.lock\" could not be had "
                                "within 5 seconds: process %2 (%3 on %4) holds it")
                     .arg(filePath())
                     .arg(pid)
                     .arg(program, host));
    }
    // Only the lower bound is checked: the write must keep trying for the full five seconds named
    // in its message.
    QVERIFY2(waited.elapsed() >= 5000, "the write gave up before its time");
    QCOMPARE(fileContent(), QByteArray("[A]\nK=1\n"));

    held.unlock();
    // Once the lock is released the same object can write, so the earlier timeout has no lasting
    // effect.
    file.write(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("2"));
    QCOMPARE(fileContent(), QByteArray("[A]\nK=2\n"));
}

void TestIniFile::unwrittenLockIsTakenOver_data()
{
    QTest::addColumn<QString>("unwritten");
    QTest::addColumn<bool>("deadWritersLock");

    // A writer killed between making a lock file and writing its details
    // into it leaves it empty, with no live process holding it.
    QTest::newRow("the lock") << QStringLiteral("varn.ini.lock") << false;
    // QLockFile takes the .rmlock file while it removes a stale lock, so this row needs a dead
    // writer's .lock as well; without one the .rmlock file would never be reached.
    QTest::newRow("QLockFile's, taking over a dead writer's lock") << QStringLiteral("varn.ini.lock.rmlock") << true;
}

void TestIniFile::unwrittenLockIsTakenOver()
{
    QFETCH(QString, unwritten);
    QFETCH(bool, deadWritersLock);
    const QString lockPath = filePath() + QStringLiteral(".lock");
    if (deadWritersLock) {
        // A lock file as QLockFile writes it, naming a process that is gone.
        QProcess gone;
        gone.start(QStringLiteral("true"));
        QVERIFY(gone.waitForStarted());
        // Read before waitForFinished(), since processId() returns 0 once the process has ended.
        // After that wait the number belongs to a process that is gone.
        const qint64 pid = gone.processId();
        QVERIFY(gone.waitForFinished());
        QLockFile held(lockPath);
        QVERIFY(held.tryLock());
        // Has to be read while the lock is held, because unlock() deletes the file.
        QByteArray details = contentOf(lockPath);
        held.unlock();
        // The first line of a lock file is the process number. Only that line is replaced, so the
        // other details still match what QLockFile writes on this machine.
        details.replace(0, details.indexOf('\n'), QByteArray::number(pid));
        writeFileAt(lockPath, details);
    }
    const QString unwrittenPath = m_dir->filePath(unwritten);
    QFile lock(unwrittenPath);
    QVERIFY(lock.open(QIODevice::WriteOnly));
    // Needs the open file, and dates it two seconds back so that it stands for a lock abandoned
    // earlier, not one made this instant whose writer may still be filling it in.
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-2), QFileDevice::FileModificationTime));
    lock.close();
    QElapsedTimer waited;
    waited.start();

    IniFile(filePath()).write(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("1"));

    // Five seconds is the wait after which a write gives up on a held lock, so finishing sooner
    // shows that the empty file was recognised as abandoned.
    QVERIFY2(waited.elapsed() < 5000, "the write waited out the lock");
    QCOMPARE(fileContent(), QByteArray("[A]\nK=1\n"));
    // After the write neither the lock nor the abandoned file may remain, or later writers would
    // have to deal with it again.
    QVERIFY(!QFile::exists(lockPath));
    QVERIFY(!QFile::exists(unwrittenPath));
}

// Together the rows fix what may be deleted: the settings file's own name, a dot and exactly six
// letters of mixed case, and an age beyond a limit somewhere between 30 and 120 seconds. Names
// that miss any one part must stay, since they may be a user's files.
void TestIniFile::openingRemovesOrphans_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("removed");

    QTest::newRow("left by a write cut short") << QStringLiteral("varn.ini.RhRXtf") << 120 << true;
    // Same name as the row above, so age alone decides: a young file may belong to another process
    // that is still writing.
    QTest::newRow("of a write under way") << QStringLiteral("varn.ini.RhRXtf") << 30 << false;
    // Six letters, but lower case alone, so an ordinary word used as a suffix is not mistaken for
    // a random one.
    QTest::newRow("a backup") << QStringLiteral("varn.ini.backup") << 120 << false;
    QTest::newRow("upper case alone") << QStringLiteral("varn.ini.BACKUP") << 120 << false;
    QTest::newRow("with a digit") << QStringLiteral("varn.ini.Rh1Xtf") << 120 << false;
    QTest::newRow("seven letters") << QStringLiteral("varn.ini.RhRXtfa") << 120 << false;
    QTest::newRow("of another file") << QStringLiteral("host.ini.RhRXtf") << 120 << false;
    QTest::newRow("the lock") << QStringLiteral("varn.ini.lock") << 120 << false;
}

void TestIniFile::openingRemovesOrphans()
{
    QFETCH(QString, name);
    QFETCH(int, ageSeconds);
    QFETCH(bool, removed);
    const QString path = m_dir->filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[选择检查收费项目]\nFormLeft=200\n");
    // The data must reach the file before its time is set; otherwise closing it would write the
    // buffer and move the modification time back to now.
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    file.close();

    // Nothing is read or written: constructing the store is what removes orphans, even though
    // varn.ini itself does not exist here.
    const IniFile store(filePath());

    QCOMPARE(QFile::exists(path), !removed);
}

QTEST_MAIN(TestIniFile)
#include "tst_inifile.moc"
