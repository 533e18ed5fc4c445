// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "LimitedSpace.h"

#include "TmpfsMount.h"

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <optional>

#include <sys/resource.h>

namespace varn::hostfamily {

namespace {

// 1,048,576 bytes, small enough to be filled quickly with 4096-byte pages.
constexpr qint64 tmpfsSize = 1 << 20;

} // namespace

class LimitedSpace::Private
{
public:
    // Declared before the filler, so it is destroyed after it: the file is closed before the mount
    // goes.
    TmpfsMount tmpfs{tmpfsSize};
    std::optional<QTemporaryDir> unlimitedFolder;
    QFile filler;
    bool limited = false;
    rlimit savedLimit{};
    void (*savedHandler)(int) = SIG_DFL;
    QString errorString;
};

LimitedSpace::LimitedSpace()
    : d(std::make_unique<Private>())
{
    if (!d->tmpfs.isMounted())
        d->unlimitedFolder.emplace();
    d->filler.setFileName(path() + QStringLiteral("/filler"));
}

LimitedSpace::~LimitedSpace()
{
    // The limit and the signal handler belong to the whole process and must not outlive this
    // object.
    lift();
}

bool LimitedSpace::isValid() const
{
    // The folder is set exactly when the mount failed, so it is read only in that case.
    return d->tmpfs.isMounted() || d->unlimitedFolder->isValid();
}

QString LimitedSpace::errorString() const
{
    return d->errorString;
}

QString LimitedSpace::path() const
{
    return d->tmpfs.isMounted() ? d->tmpfs.path() : d->unlimitedFolder->path();
}

QString LimitedSpace::reason() const
{
    // A full file system fails a write with ENOSPC, the size limit with EFBIG.
    return qt_error_string(d->tmpfs.isMounted() ? ENOSPC : EFBIG);
}

QString LimitedSpace::description() const
{
    if (d->tmpfs.isMounted())
        return QStringLiteral("a tmpfs of %1 KiB of its own").arg(tmpfsSize / 1024);
    return QStringLiteral("the process's file size limit, as no tmpfs could be mounted (%1)").arg(d->tmpfs.errorString());
}

bool LimitedSpace::leaveRoom(qint64 bytes)
{
    if (!d->tmpfs.isMounted()) {
        if (getrlimit(RLIMIT_FSIZE, &d->savedLimit) != 0) {
            d->errorString = qt_error_string(errno);
            return false;
        }
        rlimit limit = d->savedLimit;
        // Lowers only the soft limit, which the process may raise again in lift(). It bounds the
        // size of each file, not the sum of all.
        limit.rlim_cur = rlim_t(bytes);
        // By default SIGXFSZ ends the process; ignored, it lets the write fail with EFBIG.
        d->savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Set before setrlimit(), so that lift() puts the handler back even if that call fails.
        d->limited = true;
        if (setrlimit(RLIMIT_FSIZE, &limit) == 0)
            return true;
        d->errorString = qt_error_string(errno);
        return false;
    }
    // Unbuffered, so that each write reaches the file system and a full one shows at once.
    if (!d->filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        d->errorString = d->filler.errorString();
        return false;
    }
    const QByteArray page(4096, 'f');
    // Fills the mount until a write falls short or fails.
    while (d->filler.write(page) == page.size()) {
    }
    // Shrinking the filler frees the room asked for, so it must hold at least that many bytes.
    if (d->filler.size() >= bytes && d->filler.resize(d->filler.size() - bytes))
        return true;
    d->errorString = QStringLiteral("could not leave %1 bytes: %2").arg(bytes).arg(d->filler.errorString());
    return false;
}

// May be called again, as the destructor does: the flag keeps the saved limit from being restored
// twice.
void LimitedSpace::lift()
{
    if (d->limited) {
        setrlimit(RLIMIT_FSIZE, &d->savedLimit);
        std::signal(SIGXFSZ, d->savedHandler);
        d->limited = false;
    }
    // Closes the file before removing it; with no filler there is nothing to remove, and the
    // result is ignored.
    d->filler.remove();
}

} // namespace varn::hostfamily
