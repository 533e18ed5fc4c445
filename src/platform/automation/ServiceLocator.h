// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_SERVICELOCATOR_H
#define VARN_PLATFORM_SERVICELOCATOR_H

#include <QString>
#include <QStringList>

#include <memory>

class QObject;

namespace varn::platform {

// Finds the provider plug-in that serves a programmatic identifier and asks it
// for a new service. Providers are looked for in every absolute directory of
// VARN_SERVICE_PATH, then in varn/services beside the library this code is
// linked into; the first whose metadata names the identifier serves it. Only
// metadata is read while looking: a provider is loaded once it is chosen.
namespace ServiceLocator {

// The directories looked in, in order.
QStringList searchPath();

// One look through the directories for several services: each directory
// is listed and each provider's metadata read once, the first time a
// service needs it, whatever number of services are created through it.
class ProviderScan
{
public:
    ProviderScan();
    ~ProviderScan();

    // The provider that serves progId, the first in order; empty for none.
    QString providerOf(const QString &progId);
    // After a look that found nothing: "looked in /a, /b; skipped \"c\":
    // not an absolute path".
    QString description() const;

private:
    class Private;
    std::unique_ptr<Private> d;
};

// A new service object owned by the caller, from the provider the scan
// finds. Throws EOleError saying "<progId> could not be created: " and why:
// no provider names it (with the directories looked in and those skipped,
// and why), the chosen one does not load, throws or answers no service.
std::unique_ptr<QObject> createService(const QString &progId, ProviderScan &scan);

}

} // namespace varn::platform

#endif
