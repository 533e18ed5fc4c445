// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "TmpfsMount.h"

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include <sys/mount.h>

namespace varn::hostfamily {

namespace {

// Mounts a tmpfs of a given size on a temporary folder and detaches it on destruction. Failures do
// not throw: the system's reason is kept for errorString(), and callers check isMounted() first.
constexpr unsigned long mountFlags = MS_NOSUID | MS_NODEV | MS_NOEXEC;

} // namespace

class TmpfsMount::Private
{
public:
    QTemporaryDir mountPoint;
    // Initialised from mountPoint, so it must stay declared after it.
    QByteArray nativePath = QFile::encodeName(mountPoint.path());
    bool mounted = false;
    QString errorString;

    // Must directly follow the failed call, before anything else changes errno. Returning false
    // lets it end an || expression.
    bool fail()
    {
        errorString = qt_error_string(errno);
        return false;
    }
};

TmpfsMount::TmpfsMount(qint64 sizeBytes)
    : d(std::make_unique<Private>())
{
    if (!d->mountPoint.isValid()) {
        d->errorString = d->mountPoint.errorString();
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(sizeBytes) + ",mode=0700";
    d->mounted = ::mount("tmpfs", d->nativePath.constData(), "tmpfs", mountFlags, options.constData()) == 0 || d->fail();
}

TmpfsMount::~TmpfsMount()
{
    // Before the folder goes with d.
    if (d->mounted)
        ::umount2(d->nativePath.constData(), MNT_DETACH);
}

bool TmpfsMount::isMounted() const
{
    return d->mounted;
}

QString TmpfsMount::errorString() const
{
    return d->errorString;
}

QString TmpfsMount::path() const
{
    return d->mountPoint.path();
}

bool TmpfsMount::remountReadOnly()
{
    // A remount replaces the mount's flags, so the original ones are given again; otherwise they
    // would be dropped.
    return ::mount(nullptr, d->nativePath.constData(), nullptr, MS_REMOUNT | MS_RDONLY | mountFlags, nullptr) == 0 || d->fail();
}

} // namespace varn::hostfamily
