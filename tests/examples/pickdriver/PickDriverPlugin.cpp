#include "PickDriverPlugin.h"

#include "PickDriver.h"

QObject *PickDriverPlugin::create(const QString &, const QString &)
{
    return new PickDriver;
}
