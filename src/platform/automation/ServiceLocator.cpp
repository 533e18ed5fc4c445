// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "ServiceLocator.h"

#include "Exception.h"
#include "OleError.h"
#include "ProviderTrust.h"
#include "ServicesLog.h"

#include <varn/servicefactory.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QtGlobal>

#include <dlfcn.h>

namespace varn::platform {

namespace {

// varn/services in the canonical folder of the library this code is linked
// into; empty when the loader does not say where that is.
QString servicesBesideOwnLibrary()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&servicesBesideOwnLibrary), &info) == 0 || !info.dli_fname)
        return {};
    const QString folder = QFileInfo(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath()).absolutePath();
    return folder.isEmpty() ? QString() : QDir::cleanPath(folder + QLatin1String("/varn/services"));
}

// Taken once, as the library is loaded: the loader may know it by a path
// relative to a working folder that the host changes later.
const QString servicesBeside = servicesBesideOwnLibrary();

bool namesProgId(const QJsonObject &metaData, const QString &progId)
{
    // The interface identifier is tested first, so a plug-in made for another interface cannot
    // match even if its metadata has a ProgIds list. A missing list reads as an empty array and
    // matches nothing.
    if (metaData.value(QLatin1String("IID")).toString() != QLatin1String(VarnServiceFactory_iid))
        return false;
    const QJsonArray ids = metaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("ProgIds")).toArray();
    for (const QJsonValue &id : ids) {
        if (id.toString() == progId)
            return true;
    }
    return false;
}

// One place looked in, or an entry that was not: why not, then.
struct SearchEntry
{
    QString directory;
    // Empty means the directory takes part in the search; any text takes the entry out of it and
    // is shown to the user as the reason.
    QString skipped;
};

QList<SearchEntry> searchEntries()
{
    QList<SearchEntry> entries;
    const QString fromEnvironment = qEnvironmentVariable("VARN_SERVICE_PATH");
    for (const QString &entry : fromEnvironment.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // A relative entry would depend on the host's working directory.
        if (QDir::isAbsolutePath(entry))
            entries.append({QDir::cleanPath(entry), {}});
        else
            entries.append({entry, QStringLiteral("not an absolute path")});
    }
    if (servicesBeside.isEmpty())
        entries.append({QStringLiteral("varn/services"), QStringLiteral("the folder of this library is not known")});
    else
        entries.append({servicesBeside, {}});
    return entries;
}

// "looked in /a, /b; skipped "services": not an absolute path"
QString describe(const QList<SearchEntry> &entries)
{
    QStringList lookedIn;
    QStringList skipped;
    for (const SearchEntry &entry : entries) {
        if (entry.skipped.isEmpty())
            lookedIn.append(entry.directory);
        else
            skipped.append(QStringLiteral("skipped \"%1\": %2").arg(entry.directory, entry.skipped));
    }
    // With every entry skipped the text still reads as a sentence: "looked in no directory;
    // skipped ...".
    const QString looked = lookedIn.isEmpty() ? QStringLiteral("no directory") : lookedIn.join(QLatin1String(", "));
    return (QStringList{QStringLiteral("looked in ") + looked} + skipped).join(QLatin1String("; "));
}

} // namespace

class ServiceLocator::ProviderScan::Private
{
public:
    struct Provider
    {
        QString path;
        QJsonObject metaData;
    };

    // The trusted providers of an entry in name order, read the first time
    // it is asked for; an untrusted entry is skipped, as is each untrusted
    // file, saying why.
    const QList<Provider> &providersOf(SearchEntry &entry);

    QList<SearchEntry> entries = searchEntries();
    QHash<QString, QList<Provider>> scanned;
    QList<SearchEntry> skippedFiles;
};

const QList<ServiceLocator::ProviderScan::Private::Provider> &ServiceLocator::ProviderScan::Private::providersOf(SearchEntry &entry)
{
    if (const auto found = scanned.constFind(entry.directory); found != scanned.cend())
        return *found;
    QList<Provider> &providers = scanned[entry.directory];
    if (!QFileInfo(entry.directory).isDir()) {
        entry.skipped = QStringLiteral("no such directory");
        return providers;
    }
    entry.skipped = ProviderTrust::whyNotFolder(entry.directory);
    if (!entry.skipped.isEmpty()) {
        qCWarning(lcServices, "skipped \"%s\": %s", qUtf8Printable(entry.directory), qUtf8Printable(entry.skipped));
        return providers;
    }
    qCDebug(lcServices, "scanning %s", qUtf8Printable(entry.directory));
    const QFileInfoList files = QDir(entry.directory).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        if (!QLibrary::isLibrary(file.fileName()))
            continue;
        const QString path = file.absoluteFilePath();
        const QString untrusted = ProviderTrust::whyNotFile(path);
        if (!untrusted.isEmpty()) {
            qCWarning(lcServices, "skipped \"%s\": %s", qUtf8Printable(path), qUtf8Printable(untrusted));
            skippedFiles.append({path, untrusted});
            continue;
        }
        providers.append({path, QPluginLoader(path).metaData()});
    }
    return providers;
}

ServiceLocator::ProviderScan::ProviderScan()
    : d(std::make_unique<Private>())
{
}

ServiceLocator::ProviderScan::~ProviderScan() = default;

QString ServiceLocator::ProviderScan::providerOf(const QString &progId, const QStringList &refusedBy)
{
    if (refusedBy.isEmpty())
        qCDebug(lcServices, "looking for a provider of \"%s\"", qUtf8Printable(progId));
    for (SearchEntry &entry : d->entries) {
        if (entry.skipped.isEmpty()) {
            for (const Private::Provider &provider : d->providersOf(entry)) {
                if (!refusedBy.contains(provider.path) && namesProgId(provider.metaData, progId))
                    return provider.path;
            }
        }
        if (!entry.skipped.isEmpty() && refusedBy.isEmpty())
            qCDebug(lcServices, "skipped \"%s\": %s", qUtf8Printable(entry.directory), qUtf8Printable(entry.skipped));
    }
    return {};
}

// Reads the environment afresh on each call and does not check the disk, so a directory that does
// not exist is still listed.
QStringList ServiceLocator::searchPath()
{
    QStringList directories;
    for (const SearchEntry &entry : searchEntries()) {
        if (entry.skipped.isEmpty())
            directories << entry.directory;
    }
    return directories;
}

QString ServiceLocator::ProviderScan::description() const
{
    return describe(d->entries + d->skippedFiles);
}

std::unique_ptr<QObject> ServiceLocator::createService(const QString &progId, ProviderScan &scan)
{
    // Whatever goes wrong, the message starts with the service it was for,
    // and names each provider that refused it before.
    QStringList refusals;
    QStringList refusedBy;
    const auto failure = [&](const QString &why) {
        return EOleError(
            QStringLiteral("%1 could not be created: %2").arg(progId, (refusals + QStringList{why}).join(QLatin1String("; "))));
    };
    QString path = scan.providerOf(progId);
    if (path.isEmpty())
        throw failure(QStringLiteral("no service provider offers it (%1)").arg(scan.description()));
    for (; !path.isEmpty(); path = scan.providerOf(progId, refusedBy)) {
        // The loader is not unloaded afterwards: services it created may still live.
        QPluginLoader loader(path);
        QObject *root = loader.instance();
        if (!root)
            throw failure(QStringLiteral("its service provider %1 does not load: %2").arg(path, loader.errorString()));
        auto *factory = qobject_cast<VarnServiceFactory *>(root);
        if (!factory)
            throw failure(QStringLiteral("%1 names it but is not a service provider").arg(path));
        QObject *service = nullptr;
        try {
            service = factory->createService(progId);
        } catch (const std::exception &e) {
            throw failure(QStringLiteral("its service provider %1 failed: %2").arg(path, exceptionMessage(e)));
        } catch (...) {
            throw failure(QStringLiteral("its service provider %1 failed with an unknown error").arg(path));
        }
        if (service) {
            qCDebug(lcServices, "\"%s\" is served by %s", qUtf8Printable(progId), qUtf8Printable(path));
            return std::unique_ptr<QObject>(service);
        }
        qCDebug(lcServices, "%s refused to create \"%s\"", qUtf8Printable(path), qUtf8Printable(progId));
        refusals.append(QStringLiteral("its service provider %1 refused to create it").arg(path));
        refusedBy.append(path);
    }
    const QString last = refusals.takeLast();
    throw failure(last);
}

} // namespace varn::platform
