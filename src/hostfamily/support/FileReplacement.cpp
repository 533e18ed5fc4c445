// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "FileReplacement.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace varn::hostfamily {

namespace {

// The orphans removed, for an administrator who wonders where a file went.
Q_LOGGING_CATEGORY(storeLog, "varn.hostfamily.store", QtInfoMsg)

using namespace std::chrono_literals;

// A replacement takes milliseconds. The lock of a writer that died on this
// machine is taken over at once; this age is for one that hung, or died on
// another machine sharing the folder.
constexpr auto staleLockTime = 30s;
constexpr auto lockTimeout = 5s;
// A writer writes its details into the lock file as soon as it has made it.
constexpr auto unwrittenLockAge = 1s;
constexpr auto orphanAge = 60s;

bool isOrphanName(const QString &name, const QString &prefix)
{
    if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
        return false;
    bool upper = false;
    bool lower = false;
    for (const QChar c : QStringView(name).sliced(prefix.size())) {
        if (c >= u'A' && c <= u'Z')
            upper = true;
        else if (c >= u'a' && c <= u'z')
            lower = true;
        else
            return false;
    }
    return upper && lower;
}

// A lock file still without its maker's details a second after it was made
// was left by a writer that died in between. removeStaleLockFile() leaves it
// alone while its maker lives and holds the system lock on it.
bool takeOverUnwritten(QLockFile &lock)
{
    const QFileInfo file(lock.fileName());
    const QDateTime written = QDateTime::currentDateTime().addMSecs(-std::chrono::milliseconds(unwrittenLockAge).count());
    return !lock.getLockInfo(nullptr, nullptr, nullptr) && file.exists() && file.lastModified() < written
           && lock.removeStaleLockFile();
}

// QLockFile tells that it could not make its file, not why. A file made and
// written beside it the same way meets the same cause and names it.
QString lockFileFailure(const QString &path)
{
    QTemporaryFile probe(path + QStringLiteral(".XXXXXX"));
    if (!probe.open())
        return probe.errorString();
    // About what QLockFile writes: process, program, machine and boot.
    const QByteArray lockContent(128, 'x');
    if (probe.write(lockContent) != lockContent.size() || !probe.flush())
        return probe.errorString();
    return QStringLiteral("a second try beside it worked");
}

} // namespace

class FileReplacement::Private
{
public:
    explicit Private(const QString &filePath)
        : path(filePath)
        , lock(filePath + QStringLiteral(".lock"))
    {
        lock.setStaleLockTime(staleLockTime);
    }

    bool fail(const QString &reason)
    {
        errorString = reason;
        return false;
    }

    // QLockFile takes over the lock of a writer that died at once, but an
    // unwritten one only after the stale time, and the same holds for the
    // ".rmlock" that QLockFile makes beside the lock while taking one over.
    bool takeOverUnwrittenLocks()
    {
        QLockFile takeOver(lock.fileName() + QStringLiteral(".rmlock"));
        return takeOverUnwritten(lock) || takeOverUnwritten(takeOver);
    }

    QString heldLock() const
    {
        QString holder;
        qint64 pid = 0;
        QString host;
        QString program;
        if (lock.getLockInfo(&pid, &host, &program))
            holder = QStringLiteral(": process %1 (%2 on %3) holds it").arg(pid).arg(program, host);
        return QStringLiteral("the lock file \"%1\" could not be had within %2 seconds%3")
            .arg(lock.fileName())
            .arg(std::chrono::seconds(lockTimeout).count())
            .arg(holder);
    }

    const QString path;
    QLockFile lock;
    QString errorString;
};

FileReplacement::FileReplacement(const QString &path)
    : d(std::make_unique<Private>(path))
{
}

FileReplacement::~FileReplacement() = default;

bool FileReplacement::lock()
{
    const QString folder = QFileInfo(d->path).absolutePath();
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (error)
        return d->fail(QStringLiteral("the folder \"%1\" could not be made: %2").arg(folder, qt_error_string(error.value())));

    const QDeadlineTimer deadline(lockTimeout);
    while (!d->lock.tryLock()) {
        if (d->lock.error() != QLockFile::LockFailedError) {
            return d->fail(
                QStringLiteral("the lock file \"%1\" could not be made: %2").arg(d->lock.fileName(), lockFileFailure(d->path)));
        }
        if (d->takeOverUnwrittenLocks())
            continue;
        if (deadline.hasExpired())
            return d->fail(d->heldLock());
        // Short naps of uneven length let waiting writers take turns; the
        // doubling naps of tryLock(timeout) leave a waiter behind writers
        // that take the lock again as soon as they let it go.
        QThread::usleep(QRandomGenerator::global()->bounded(500, 5000));
    }
    return true;
}

bool FileReplacement::commit(const QByteArray &content)
{
    // QSaveFile refuses a file it may not write in words of its own; the
    // system's are these.
    if (::access(QFile::encodeName(d->path).constData(), W_OK) != 0 && errno != ENOENT)
        return d->fail(qt_error_string(errno));

    // Unbuffered, so that a full disk fails a write here instead of the
    // flush inside commit(), whose failure QSaveFile does not check.
    QSaveFile file(d->path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return d->fail(file.errorString());
    for (qsizetype written = 0; written < content.size();) {
        // A short write is followed by one that fails with the reason.
        const qint64 count = file.write(content.constData() + written, content.size() - written);
        if (count <= 0)
            return d->fail(file.errorString());
        written += count;
    }
    return file.commit() || d->fail(file.errorString());
}

QString FileReplacement::errorString() const
{
    return d->errorString;
}

void FileReplacement::removeOrphans(const QString &path)
{
    const QFileInfo file(path);
    const QString prefix = file.fileName() + u'.';
    const QDateTime cutOff = QDateTime::currentDateTime().addSecs(-std::chrono::seconds(orphanAge).count());
    QDirIterator entries(file.absolutePath(), QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        if (!isOrphanName(entry.fileName(), prefix) || entry.lastModified() > cutOff)
            continue;
        if (QFile::remove(entry.filePath()))
            qCInfo(storeLog) << "Removed" << entry.filePath() << "left by a settings write that was cut short";
        else
            qCWarning(storeLog) << "Could not remove" << entry.filePath() << "left by a settings write that was cut short";
    }
}

} // namespace varn::hostfamily
