// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_SERVICELOCATOR_H
#define VARN_PLATFORM_SERVICELOCATOR_H

#include <QString>
#include <QStringList>

#include <memory>

class QObject;

namespace varn::platform {

// Finds the provider plug-ins that offer a programmatic identifier and asks
// them for a new service. Providers are looked for in every absolute
// directory of VARN_SERVICE_PATH, then in varn/services beside the library
// this code is linked into (its canonical folder, taken as it is loaded);
// those whose metadata names the identifier are asked in that order, and
// the first that creates it serves it. A folder or provider file that others
// than this user or root could write is skipped (ProviderTrust). Only
// metadata is read while looking: a provider is loaded once it is asked.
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

    // The first trusted provider whose metadata names progId and that is
    // not among those that refused it; empty for none. A folder named twice
    // lists its providers twice, so a refusal is skipped by its path.
    QString providerOf(const QString &progId, const QStringList &refusedBy = {});
    // After a look that found nothing: "looked in /a, /b; skipped \"c\":
    // not an absolute path", with each folder and file skipped and why.
    QString description() const;

private:
    class Private;
    std::unique_ptr<Private> d;
};

// A new service object owned by the caller, from the first provider the
// scan finds that creates it; one that refuses (answers no service) lets
// the next try. Throws EOleError saying "<progId> could not be created: "
// and why: no provider names it (with the directories looked in and those
// skipped, and why), one does not load or throws, or every one refused;
// the message names each provider that refused.
std::unique_ptr<QObject> createService(const QString &progId, ProviderScan &scan);

}

} // namespace varn::platform

#endif
