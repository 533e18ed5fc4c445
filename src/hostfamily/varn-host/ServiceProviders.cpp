// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "ServiceProviders.h"

#include "HostFamilyError.h"

#include <varn/servicefactory.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QList>
#include <QPluginLoader>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace varn::hostfamily {

namespace {

// Finds Qt plug-ins that can create services by identifier and creates those services. The
// constructor scans the folders once and keeps the result as an ordered list, so files added later
// are not noticed. Scanning reads metadata alone; a plug-in's code first runs when load() or
// create() reaches factoryOf(). Because providerOf() and create() walk the same list from the
// front, its order decides who serves an identifier that several files name. Whatever is passed
// over is kept as text for skipped() and searchDescription().
struct Provider
{
    QString path;
    QStringList progIds;
};

// The identifiers a plug-in's metadata names, none unless it is a provider.
QStringList progIdsOf(const QJsonObject &metaData)
{
    QStringList ids;
    // The metadata carries the interface identifier beside the plug-in's own JSON, so another kind
    // of Qt plug-in, or a library without metadata, yields an empty list here.
    if (metaData.value(QLatin1String("IID")).toString() != QLatin1String(VarnServiceFactory_iid))
        return ids;
    const QJsonArray named = metaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("ProgIds")).toArray();
    for (const QJsonValue &id : named)
        ids.append(id.toString());
    return ids;
}

// The problem with the owner or mode of what lies at realPath, empty for
// none: only this user or root may be able to put a library there.
QString whyNot(const QString &realPath, const QString &what)
{
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(realPath).constData(), &status) != 0)
        return QStringLiteral("%1 \"%2\" cannot be examined: %3").arg(what, realPath, QString::fromLocal8Bit(strerror(errno)));
    // Keeps the permission bits with setuid, setgid and sticky: a regular file's 0100664 becomes
    // 664 and is padded to "0664".
    const QString mode = QString::number(status.st_mode & 07777, 8).rightJustified(4, u'0');
    if (status.st_uid != 0 && status.st_uid != ::geteuid())
        return QStringLiteral("%1 \"%2\" is owned by user %3, neither this user nor root").arg(what, realPath).arg(status.st_uid);
    // Tested before the group, so mode 0666 is reported as writable by everyone and not by its
    // group as well.
    if (status.st_mode & S_IWOTH)
        return QStringLiteral("%1 \"%2\" is writable by everyone (mode %3)").arg(what, realPath, mode);
    if (status.st_mode & S_IWGRP)
        return QStringLiteral("%1 \"%2\" is writable by its group (mode %3)").arg(what, realPath, mode);
    return {};
}

// A provider file is judged with the folder it really lies in.
QString whyNotFile(const QString &path)
{
    // Symbolic links are resolved first, so for a linked file the folder judged is the target's
    // and not the link's.
    const QFileInfo real(QFileInfo(path).canonicalFilePath());
    const QString why = whyNot(real.filePath(), QStringLiteral("the file"));
    return why.isEmpty() ? whyNot(real.absolutePath(), QStringLiteral("its folder")) : why;
}

QString skip(const QString &path, const QString &why)
{
    return QStringLiteral("skipped \"%1\": %2").arg(path, why);
}

// The provider file's factory; nullptr, and why, when it has none.
VarnServiceFactory *factoryOf(const QString &providerPath, QString &why)
{
    // Never unloaded: the services it makes live on.
    QPluginLoader loader(providerPath);
    QObject *root = loader.instance();
    // The cast of a null root gives null too, so root has to be tested first below to tell a load
    // failure from a plug-in of another kind.
    auto *factory = qobject_cast<VarnServiceFactory *>(root);
    if (!root)
        why = QStringLiteral("the service provider %1 does not load: %2").arg(providerPath, loader.errorString());
    else if (!factory)
        why = QStringLiteral("%1 names services but is not a service provider").arg(providerPath);
    return factory;
}

} // namespace

class ServiceProviders::Private
{
public:
    void scan(const QString &folder)
    {
        const QString why = QFileInfo(folder).isDir()
                                ? whyNot(QFileInfo(folder).canonicalFilePath(), QStringLiteral("the folder"))
                                : QStringLiteral("no such directory");
        if (!why.isEmpty()) {
            skippedEntries.append(skip(folder, why));
            return;
        }
        lookedIn.append(folder);
        // Sorted by name, so that two files naming one identifier are tried in the same order on
        // each run.
        for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
            if (!QLibrary::isLibrary(file.fileName()))
                continue;
            const QString path = file.absoluteFilePath();
            // Judged before its metadata is read. A library that is no provider still joins the
            // list, but with no identifiers, so it never matches.
            if (const QString untrusted = whyNotFile(path); !untrusted.isEmpty())
                skippedFiles.append(skip(path, untrusted));
            else
                providers.append({path, progIdsOf(QPluginLoader(path).metaData())});
        }
    }

    QList<Provider> providers; // in the order they are looked through
    QStringList lookedIn;
    QStringList skippedEntries; // in the order of the entries
    QStringList skippedFiles; // after them, as the picker names them
};

ServiceProviders::ServiceProviders(const QString &pickerPath)
    : d(std::make_unique<Private>())
{
    // With "/a::b:/c" the empty part is dropped, /a and /c are scanned in that order and b is
    // recorded as skipped.
    for (const QString &entry : qEnvironmentVariable("VARN_SERVICE_PATH").split(u':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(entry))
            d->scan(QDir::cleanPath(entry));
        else
            d->skippedEntries.append(skip(entry, QStringLiteral("not an absolute path")));
    }
    const QString pickerFolder = QFileInfo(QFileInfo(pickerPath).canonicalFilePath()).absolutePath();
    d->scan(QDir::cleanPath(pickerFolder + QStringLiteral("/varn/services")));
}

ServiceProviders::~ServiceProviders() = default;

QString ServiceProviders::providerOf(const QString &progId) const
{
    for (const Provider &provider : d->providers) {
        // Goes by metadata alone: the file named here may still fail to load or refuse in
        // create().
        if (provider.progIds.contains(progId))
            return provider.path;
    }
    return {};
}

QStringList ServiceProviders::skipped() const
{
    return d->skippedEntries + d->skippedFiles;
}

QString ServiceProviders::searchDescription() const
{
    const QString folders = d->lookedIn.isEmpty() ? QStringLiteral("no directory") : d->lookedIn.join(QStringLiteral(", "));
    return (QStringList{QStringLiteral("looked in ") + folders} + skipped()).join(QStringLiteral("; "));
}

void ServiceProviders::load(const QString &providerPath)
{
    QString why;
    if (!factoryOf(providerPath, why))
        throw HostFamilyError(why);
}

ServiceProviders::Created ServiceProviders::create(const QString &progId) const
{
    Created created;
    // Whatever goes wrong, the message names each provider that refused before.
    const auto failure = [&](const QString &why) {
        // Reads refusals by reference, so it includes those added after this point.
        return HostFamilyError((created.refusals + QStringList{why}).join(QStringLiteral("; ")));
    };
    for (const Provider &provider : d->providers) {
        if (!provider.progIds.contains(progId))
            continue;
        QString why;
        VarnServiceFactory *factory = factoryOf(provider.path, why);
        // Only a null service moves the search on to the next provider; one that does not load or
        // that throws ends it.
        if (!factory)
            throw failure(why);
        QObject *service = nullptr;
        try {
            service = factory->createService(progId);
        } catch (const std::exception &e) {
            throw failure(QStringLiteral("its service provider %1 failed: %2").arg(provider.path, QString::fromUtf8(e.what())));
        }
        if (service) {
            created.service.reset(service);
            created.providerPath = provider.path;
            return created;
        }
        created.refusals.append(QStringLiteral("its service provider %1 refused to create it").arg(provider.path));
    }
    // Expects some provider to name progId, as createServices() makes sure through providerOf();
    // the joined refusals are then the whole message.
    throw HostFamilyError(created.refusals.join(QStringLiteral("; ")));
}

} // namespace varn::hostfamily
