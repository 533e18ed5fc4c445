// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "ServiceModule.h"

#include <varn/servicefactory.h>

#include <QMetaMethod>
#include <QPluginLoader>

class ServiceModule::Private
{
public:
    QPluginLoader loader{QStringLiteral(VARN_SERVICES_MODULE)};
    VarnServiceFactory *factory = nullptr;
};

ServiceModule::ServiceModule()
    : d(std::make_unique<Private>())
{
}

// Defined here, where Private is complete, as the unique_ptr needs to delete it.
ServiceModule::~ServiceModule() = default;

QString ServiceModule::load()
{
    if (!d->loader.load())
        return d->loader.errorString();
    // The cast gives null when the module's root object does not implement the interface, and
    // load() then reports that in words.
    d->factory = qobject_cast<VarnServiceFactory *>(d->loader.instance());
    return d->factory ? QString() : QStringLiteral("the module is not a VarnServiceFactory");
}

QJsonObject ServiceModule::metaData() const
{
    return d->loader.metaData();
}

// Needs a load() that succeeded, since the factory is null until then. The caller owns the
// service.
std::unique_ptr<QObject> ServiceModule::create(const QString &progId) const
{
    return std::unique_ptr<QObject>(d->factory->createService(progId));
}

QVariant ServiceModule::call(QObject *service, const char *member, const QVariantList &arguments)
{
    const QMetaObject *meta = service->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != member || method.parameterCount() != arguments.size())
            continue;
        QVariantList converted = arguments;
        QGenericArgument args[3];
        for (int p = 0; p < arguments.size(); ++p) {
            converted[p].convert(method.parameterMetaType(p));
            args[p] = QGenericArgument(method.parameterMetaType(p).name(), converted[p].constData());
        }
        QVariant result;
        const bool returnsVariant = method.returnMetaType() == QMetaType::fromType<QVariant>();
        const bool invoked = returnsVariant ? method.invoke(service, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result),
                                                            args[0], args[1], args[2])
                                            : method.invoke(service, Qt::DirectConnection, args[0], args[1], args[2]);
        if (!invoked)
            qFatal("could not invoke %s", member);
        return result;
    }
    qFatal("no member %s with %d arguments", member, int(arguments.size()));
    return {};
}

QString ServiceModule::failureOf(const std::function<void()> &action)
{
    // Only exceptions derived from std::exception are caught; others pass on to the caller.
    try {
        action();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}
