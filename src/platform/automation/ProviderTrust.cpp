// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "ProviderTrust.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace varn::platform {

namespace {

// The problem with the owner or mode of what lies at realPath, empty for none.
QString whyNot(const QString &realPath, const QString &what)
{
    struct stat status
    {
    };
    // A failed stat is itself a reason, so a path that cannot be examined is refused rather than
    // let through.
    if (::stat(QFile::encodeName(realPath).constData(), &status) != 0)
        return QStringLiteral("%1 \"%2\" cannot be examined: %3").arg(what, realPath, QString::fromLocal8Bit(strerror(errno)));
    // The mask drops the file type and keeps the special bits; 775 is padded to "0775".
    const QString mode = QString::number(status.st_mode & 07777, 8).rightJustified(4, u'0');
    if (status.st_uid != 0 && status.st_uid != ::geteuid())
        return QStringLiteral("%1 \"%2\" is owned by user %3, neither this user nor root").arg(what, realPath).arg(status.st_uid);
    // The sticky bit earns no exception: a folder of mode 1777 is refused here.
    if (status.st_mode & S_IWOTH)
        return QStringLiteral("%1 \"%2\" is writable by everyone (mode %3)").arg(what, realPath, mode);
    if (status.st_mode & S_IWGRP)
        return QStringLiteral("%1 \"%2\" is writable by its group (mode %3)").arg(what, realPath, mode);
    return {};
}

} // namespace

QString ProviderTrust::whyNotFolder(const QString &path)
{
    // The canonical path is empty for a missing target or dangling link, hence the test below.
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty())
        return QStringLiteral("no such directory");
    return whyNot(real, QStringLiteral("the folder"));
}

QString ProviderTrust::whyNotFile(const QString &path)
{
    const QFileInfo real(QFileInfo(path).canonicalFilePath());
    if (real.filePath().isEmpty())
        return QStringLiteral("no such file");
    const QString why = whyNot(real.filePath(), QStringLiteral("the file"));
    // Write access to the folder is enough to replace the file, so both must pass. For /a/x.so
    // linking to /b/x.so the folder examined is /b.
    return why.isEmpty() ? whyNot(real.absolutePath(), QStringLiteral("its folder")) : why;
}

} // namespace varn::platform
