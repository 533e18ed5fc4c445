#include "automation/ServiceLocator.h"

#include "automation/OleError.h"
#include "core/Exception.h"

#include <varn/servicefactory.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>
#include <QtGlobal>

#include <dlfcn.h>

namespace varn::platform {

namespace {

QString ownLibraryDirectory()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&ownLibraryDirectory), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

bool namesProgId(const QJsonObject &metaData, const QString &progId)
{
    if (metaData.value(QLatin1String("IID")).toString() != QLatin1String(VarnServiceFactory_iid))
        return false;
    const QJsonArray ids = metaData.value(QLatin1String("MetaData")).toObject().value(QLatin1String("ProgIds")).toArray();
    for (const QJsonValue &id : ids) {
        if (id.toString() == progId)
            return true;
    }
    return false;
}

QString findProvider(const QString &progId, const QStringList &directories)
{
    for (const QString &directory : directories) {
        const QFileInfoList files = QDir(directory).entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo &file : files) {
            if (!QLibrary::isLibrary(file.fileName()))
                continue;
            QPluginLoader loader(file.absoluteFilePath());
            if (namesProgId(loader.metaData(), progId))
                return file.absoluteFilePath();
        }
    }
    return {};
}

} // namespace

QStringList ServiceLocator::searchPath()
{
    QStringList directories;
    const QString fromEnvironment = qEnvironmentVariable("VARN_SERVICE_PATH");
    for (const QString &entry : fromEnvironment.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // A relative entry would depend on the host's working directory.
        if (QDir::isAbsolutePath(entry))
            directories << QDir::cleanPath(entry);
    }
    const QString beside = ownLibraryDirectory();
    if (!beside.isEmpty())
        directories << QDir::cleanPath(beside + QLatin1String("/varn/services"));
    return directories;
}

std::unique_ptr<QObject> ServiceLocator::createService(const QString &progId)
{
    const QStringList directories = searchPath();
    const QString path = findProvider(progId, directories);
    if (path.isEmpty()) {
        throw EOleError(QStringLiteral("No service provider offers \"%1\" (looked in: %2)")
                            .arg(progId, directories.isEmpty() ? QStringLiteral("no directory") : directories.join(QLatin1String(", "))));
    }
    // The loader is not unloaded afterwards: services it created may still live.
    QPluginLoader loader(path);
    QObject *root = loader.instance();
    if (!root)
        throw EOleError(QStringLiteral("Could not load the service provider %1 for \"%2\": %3").arg(path, progId, loader.errorString()));
    auto *factory = qobject_cast<VarnServiceFactory *>(root);
    if (!factory)
        throw EOleError(QStringLiteral("%1 names \"%2\" but is not a service provider").arg(path, progId));
    QObject *service = nullptr;
    try {
        service = factory->createService(progId);
    } catch (const std::exception &e) {
        throw EOleError(QStringLiteral("Could not create \"%1\": %2").arg(progId, exceptionMessage(e)));
    } catch (...) {
        throw EOleError(QStringLiteral("Could not create \"%1\": the provider failed with an unknown error").arg(progId));
    }
    if (!service)
        throw EOleError(QStringLiteral("The service provider %1 names \"%2\" but did not create it").arg(path, progId));
    return std::unique_ptr<QObject>(service);
}

} // namespace varn::platform
