// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "ServiceProviders.h"

#include "HostFamilyError.h"

#include <varn/servicefactory.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QList>
#include <QPluginLoader>

namespace varn::hostfamily {

namespace {

struct Provider
{
    QString path;
    QStringList progIds;
};

// The identifiers a plug-in's metadata names, none unless it is a provider.
QStringList progIdsOf(const QJsonObject &metaData)
{
    QStringList ids;
    if (metaData.value(QLatin1String("IID")).toString() != QLatin1String(VarnServiceFactory_iid))
        return ids;
    const QJsonArray named = metaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("ProgIds")).toArray();
    for (const QJsonValue &id : named)
        ids.append(id.toString());
    return ids;
}

VarnServiceFactory *factoryOf(const QString &providerPath)
{
    // Never unloaded: the services it makes live on.
    QPluginLoader loader(providerPath);
    QObject *root = loader.instance();
    if (!root)
        throw HostFamilyError(QStringLiteral("The service provider %1 does not load: %2").arg(providerPath, loader.errorString()));
    auto *factory = qobject_cast<VarnServiceFactory *>(root);
    if (!factory)
        throw HostFamilyError(QStringLiteral("%1 names services but is not a service provider").arg(providerPath));
    return factory;
}

} // namespace

class ServiceProviders::Private
{
public:
    void scan(const QString &folder)
    {
        if (!QFileInfo(folder).isDir()) {
            skipped.append(QStringLiteral("skipped \"%1\": no such directory").arg(folder));
            return;
        }
        lookedIn.append(folder);
        for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
            if (QLibrary::isLibrary(file.fileName()))
                providers.append({file.absoluteFilePath(), progIdsOf(QPluginLoader(file.absoluteFilePath()).metaData())});
        }
    }

    QList<Provider> providers; // in the order they are looked through
    QStringList lookedIn;
    QStringList skipped;
};

ServiceProviders::ServiceProviders(const QString &pickerPath)
    : d(std::make_unique<Private>())
{
    for (const QString &entry : qEnvironmentVariable("VARN_SERVICE_PATH").split(u':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(entry))
            d->scan(QDir::cleanPath(entry));
        else
            d->skipped.append(QStringLiteral("skipped \"%1\": not an absolute path").arg(entry));
    }
    d->scan(QDir::cleanPath(QFileInfo(pickerPath).absolutePath() + QStringLiteral("/varn/services")));
}

ServiceProviders::~ServiceProviders() = default;

QString ServiceProviders::providerOf(const QString &progId) const
{
    for (const Provider &provider : d->providers) {
        if (provider.progIds.contains(progId))
            return provider.path;
    }
    return {};
}

QString ServiceProviders::searchDescription() const
{
    const QString folders = d->lookedIn.isEmpty() ? QStringLiteral("no directory") : d->lookedIn.join(QStringLiteral(", "));
    return (QStringList{QStringLiteral("looked in ") + folders} + d->skipped).join(QStringLiteral("; "));
}

void ServiceProviders::load(const QString &providerPath)
{
    factoryOf(providerPath);
}

std::unique_ptr<QObject> ServiceProviders::create(const QString &providerPath, const QString &progId)
{
    VarnServiceFactory *factory = factoryOf(providerPath);
    QObject *service = nullptr;
    try {
        service = factory->createService(progId);
    } catch (const std::exception &e) {
        throw HostFamilyError(QStringLiteral("the service provider %1 failed: %2").arg(providerPath, QString::fromUtf8(e.what())));
    }
    if (!service)
        throw HostFamilyError(QStringLiteral("the service provider %1 refused to create it").arg(providerPath));
    return std::unique_ptr<QObject>(service);
}

} // namespace varn::hostfamily
