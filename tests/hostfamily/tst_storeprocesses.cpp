// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "IniFile.h"
#include "TmpfsMount.h"
#include "WriterProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

using namespace varn::hostfamily;

// The settings store as hosts use it: separate processes writing through the
// built provider's Varn.Common.setIniInfo into one file.
class TestStoreProcesses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void concurrentWritersLoseNothing();
    void killedWriterLosesNothing();
    void failureMessages_data();
    void failureMessages();

private:
    QString iniPath() const { return m_dir->filePath(QStringLiteral("varn.ini")); }
    QString configPath() const { return m_dir->filePath(QStringLiteral("host.conf")); }
    void writeConfig(const QString &iniFile) const;
    void writeIni(const QByteArray &content) const;
    QByteArray iniContent() const;
    QStringList leftovers() const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestStoreProcesses::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The writer processes find the store through host.conf, so they are pointed at varn.ini in
    // this folder. failureMessages overwrites the entry with the path of its own case.
    writeConfig(iniPath());
}

void TestStoreProcesses::writeConfig(const QString &iniFile) const
{
    QFile file(configPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Common]\nIniFile=" + iniFile.toUtf8() + "\n");
}

void TestStoreProcesses::writeIni(const QByteArray &content) const
{
    QFile file(iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray TestStoreProcesses::iniContent() const
{
    QFile file(iniPath());
    // A missing or unreadable file gives the same empty bytes as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the store left beside its file: a lock or temporary files.
QStringList TestStoreProcesses::leftovers() const
{
    // The ? asks for at least one more character, so varn.ini itself is left out while
    // varn.ini.lock is listed.
    return QDir(m_dir->path()).entryList({QStringLiteral("varn.ini?*")}, QDir::Files | QDir::Hidden);
}

void TestStoreProcesses::concurrentWritersLoseNothing()
{
    // Eight processes with 200 writes each make 1600 writes to one section. If two read the file
    // and wrote it back at the same time, one would drop the other's key, which shows below as a
    // lost or stale value.
    constexpr int processes = 8;
    constexpr int writes = 200;
    constexpr int keys = 100; // each key is written twice, the second value wins
    const QByteArray header = "; 宿主设置\n[数据库]\nName = sample.sqlite\n";
    writeIni(header);
    const QString section = QStringLiteral("选择检查收费项目");
    // Each process has keys of its own, such as 进程3-0 to 进程3-99, so a wrong value cannot come from
    // two processes setting the same key.
    const auto prefix = [](int process) { return QStringLiteral("进程%1-").arg(process); };

    std::vector<std::unique_ptr<WriterProcess>> writers;
    for (int p = 0; p < processes; ++p) {
        writers.push_back(std::make_unique<WriterProcess>(
            configPath(), QStringList{section, prefix(p), QString::number(writes), QString::number(keys)}));
        QVERIFY2(writers.back()->start(), qPrintable(writers.back()->log()));
    }
    // Released only after the last one has started, so that the writes overlap instead of running
    // one process after another.
    for (const auto &writer : writers)
        writer->go();
    for (const auto &writer : writers)
        QVERIFY2(writer->waitForFinished(), qPrintable(writer->log()));

    const IniFile store(iniPath());
    QStringList wrong;
    for (int p = 0; p < processes; ++p) {
        for (int k = 0; k < keys; ++k) {
            const QString key = prefix(p) + QString::number(k);
            const QString value = store.read(section, key);
            // Write j sets key j % keys to j. Key 7 gets 7 and later 107, which is 200 - 100 + 7;
            // a 7 found here is stale, and a null value means the key was lost.
            if (value != QString::number(writes - keys + k))
                wrong.append(QStringLiteral("%1=%2").arg(key, value.isNull() ? QStringLiteral("(lost)") : value));
        }
    }
    // At most ten of the 800 keys are listed, which keeps the message readable when many are
    // wrong.
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 of %2 keys lost or stale: %3")
                                             .arg(wrong.size())
                                             .arg(processes * keys)
                                             .arg(wrong.mid(0, 10).join(QStringLiteral(", ")))));
    // The new section goes after the header, whose comment and blanks around the equals sign must
    // stay byte for byte.
    QVERIFY(iniContent().startsWith(header));
    QCOMPARE(leftovers(), QStringList());
}

void TestStoreProcesses::killedWriterLosesNothing()
{
    // Each round kills one writer at another moment and checks the shared file. Later rounds go on
    // with what the earlier ones left, a lock file included.
    constexpr int rounds = 40;
    constexpr int keys = 10;
    // A byte order mark, a comment and CRLF line ends: writes must keep them, and the lines they
    // add must end in CRLF too.
    const QByteArray original = "\xEF\xBB\xBF; 宿主设置\r\n[选择检查收费项目]\r\nFormLeft=200\r\nFormTop=150\r\n";
    writeIni(original);
    QByteArray expected = original; // what the writes that got through make of it
    int killedHoldingTheLock = 0;
    int lockLeftEmpty = 0;
    int inFlightLanded = 0;

    for (int round = 0; round < rounds; ++round) {
        const QString section = QStringLiteral("第%1轮").arg(round);
        // A million writes keep the writer busy until the kill, while the key numbers start again
        // after every ten.
        WriterProcess writer(configPath(), {section, QStringLiteral("键"), QStringLiteral("1000000"), QString::number(keys)});
        QVERIFY2(writer.start(), qPrintable(writer.log()));
        writer.go();
        // Kills spread over the first writes and over the moments of one.
        QVERIFY2(writer.waitForConfirmed(round % 4), qPrintable(writer.log()));
        // Round 5 first waits for one confirmed write (5 % 4), then for 5 * 1237 % 4000 = 2185
        // microseconds. 1237 and 4000 share no divisor, so the forty rounds have forty different
        // delays.
        QThread::usleep(round * 1237 % 4000);
        writer.kill();
        const QFileInfo lock(iniPath() + QStringLiteral(".lock"));
        // The bool counts as 0 or 1. A lock still there means that the writer died between taking
        // and releasing it, and the next round's writer has to get past it.
        killedHoldingTheLock += lock.exists();
        lockLeftEmpty += lock.exists() && lock.size() == 0;

        // Write j set key j % keys to j; writes 0 to confirmed - 1 returned,
        // write number confirmed may or may not have got through.
        const qsizetype confirmed = writer.confirmed().size();
        const IniFile store(iniPath());
        QByteArray entries;
        for (int k = 0; k < keys; ++k) {
            const QString value = store.read(section, QStringLiteral("键%1").arg(k));
            // The greatest j below confirmed that belongs to key k. With 23 confirmed writes, key
            // 4 gives (23 - 1 - 4) / 10 * 10 + 4 = 14 and key 2 gives 22. A key that no confirmed
            // write has reached gives -1.
            const int lastConfirmed = k < confirmed ? int((confirmed - 1 - k) / keys * keys + k) : -1;
            // With 23 confirmed, write 23 was the next one; it may have put 23 into key 3 in place
            // of 13.
            const bool isInFlight = value == QString::number(confirmed) && confirmed % keys == k;
            const bool unwritten = lastConfirmed < 0 && value.isNull();
            QVERIFY2(
                value == QString::number(lastConfirmed) || isInFlight || unwritten,
                qPrintable(
                    QStringLiteral("round %1, key %2: \"%3\" after %4 confirmed writes").arg(round).arg(k).arg(value).arg(confirmed)));
            inFlightLanded += isInFlight;
            // What the file holds is added, an unconfirmed write included, since it stays there
            // for the rounds to come. The keys were first written in ascending order, so the loop
            // gives the order of their lines.
            if (!value.isNull())
                entries += QStringLiteral("键%1=%2\r\n").arg(k).arg(value).toUtf8();
        }
        // A round killed before a write got through must not leave even its section heading.
        if (!entries.isEmpty())
            expected += "\r\n[" + section.toUtf8() + "]\r\n" + entries;
        // Comparing the whole file also catches a cut-off write and damage to sections of earlier
        // rounds, which the reads above do not look at.
        QCOMPARE(iniContent(), expected);
    }
    qInfo("%d kills: %d while the writer held the lock (%d before it wrote its details into the lock file), "
          "%d after a write got through unconfirmed; left beside the file: %s",
          rounds, killedHoldingTheLock, lockLeftEmpty, inFlightLanded, qPrintable(leftovers().join(u' ')));
    // Without one kill under the lock, the rounds would say nothing about interrupted writes, so
    // such a run fails.
    QVERIFY2(killedHoldingTheLock > 0, "no kill came while a write was under way");
}

void TestStoreProcesses::failureMessages_data()
{
    QTest::addColumn<bool>("readOnlyFileSystem");
    QTest::addColumn<QString>("iniFile"); // below the folder of the case
    QTest::addColumn<QString>("plainFile"); // made before, if any
    QTest::addColumn<QString>("lockedFolder"); // made before, without write permission, if any
    QTest::addColumn<QString>("expected"); // {file} the settings file, {folder} the folder of the case

    QTest::newRow("folder without write permission")
        << false << QStringLiteral("locked/varn.ini") << QString() << QStringLiteral("locked")
        << QStringLiteral("Could not write the settings file \"{file}\": the lock file \"{file}.lock\" could not be made: "
                          "Permission denied");
    // The folder is writable here, so the lock can be made and the refusal comes from the settings
    // file itself.
    QTest::newRow("file without write permission")
        << false << QStringLiteral("varn.ini") << QStringLiteral("varn.ini") << QString()
        << QStringLiteral("Could not write the settings file \"{file}\": Permission denied");
    // A missing folder is made before the lock, so the message names the folder and not the lock
    // file.
    QTest::newRow("missing folder in a folder without write permission")
        << false << QStringLiteral("locked/config/varn.ini") << QString() << QStringLiteral("locked")
        << QStringLiteral("Could not write the settings file \"{file}\": the folder \"{folder}/locked/config\" could not be "
                          "made: Permission denied");
    QTest::newRow("missing folder where a file is")
        << false << QStringLiteral("plain/config/varn.ini") << QStringLiteral("plain")
        << QString() << QStringLiteral("Could not write the settings file \"{file}\": the folder \"{folder}/plain/config\" could not be made: Not a directory");
    QTest::newRow("file on a read-only file system")
        << true << QStringLiteral("varn.ini") << QStringLiteral("varn.ini")
        << QString() << QStringLiteral("Could not write the settings file \"{file}\": the lock file \"{file}.lock\" could not be made: Read-only file system");
    QTest::newRow("missing folder on a read-only file system")
        << true << QStringLiteral("config/varn.ini") << QString()
        << QString() << QStringLiteral("Could not write the settings file \"{file}\": the folder \"{folder}/config\" could not be made: Read-only file system");
}

// Each through a writer process, which as root gives up passing over file
// permissions so that it meets them as a user's host does.
void TestStoreProcesses::failureMessages()
{
    QFETCH(bool, readOnlyFileSystem);
    QFETCH(QString, iniFile);
    QFETCH(QString, plainFile);
    QFETCH(QString, lockedFolder);
    QFETCH(QString, expected);
    // Built for each row, but a failed mount matters just to the rows on a read-only file system;
    // the others work in m_dir.
    TmpfsMount tmpfs(1 << 20);
    if (readOnlyFileSystem && !tmpfs.isMounted())
        QSKIP(qPrintable(
            QStringLiteral("A read-only file system needs a tmpfs of the test's own, which it may mount only as root: ")
            + tmpfs.errorString()));
    const QDir folder(readOnlyFileSystem ? tmpfs.path() : m_dir->path());
    const QByteArray content = "[选择检查收费项目]\nFormLeft=200\n";
    if (!plainFile.isEmpty()) {
        QFile file(folder.filePath(plainFile));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    if (!lockedFolder.isEmpty()) {
        QVERIFY(folder.mkdir(lockedFolder));
        // The owner may list and enter the folder but not write: paths below it can be looked up,
        // while nothing new can be made.
        QVERIFY(QFile::setPermissions(folder.filePath(lockedFolder), QFile::ReadOwner | QFile::ExeOwner));
    }
    // Done after the files are in place, as nothing can be added to the file system from here on.
    if (readOnlyFileSystem)
        QVERIFY2(tmpfs.remountReadOnly(), qPrintable(tmpfs.errorString()));
    const QString ini = folder.filePath(iniFile);
    writeConfig(ini);
    // The old content if the case made the settings file itself, else nothing:
    // plain/config/varn.ini, for one, leads through a file and cannot exist.
    const QByteArray before = QFile::exists(ini) ? content : QByteArray();

    WriterProcess writer(
        configPath(), {QStringLiteral("选择检查收费项目"), QStringLiteral("FormLeft"), QStringLiteral("1"), QStringLiteral("1")});
    writer.setBoundByPermissions();
    QVERIFY2(writer.start(), qPrintable(writer.log()));
    writer.go();
    QVERIFY2(!writer.waitForFinished(), "the write went through");

    QCOMPARE(writer.failure(), expected.replace(QStringLiteral("{file}"), ini).replace(QStringLiteral("{folder}"), folder.path()));
    // A refused write must leave the old bytes as they were, or no content where there was no
    // file.
    QFile file(ini);
    QCOMPARE(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), before);
}

QTEST_MAIN(TestStoreProcesses)
#include "tst_storeprocesses.moc"
