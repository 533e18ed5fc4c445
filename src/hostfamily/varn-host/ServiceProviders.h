// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOST_SERVICEPROVIDERS_H
#define VARN_HOST_SERVICEPROVIDERS_H

#include <QString>
#include <QStringList>

#include <memory>

class QObject;

namespace varn::hostfamily {

// The service providers that a picker loaded from a given file would find,
// by the contract's rules: the Qt plug-ins in each absolute folder of
// VARN_SERVICE_PATH, then in varn/services beside the picker, each
// identifier served by the first whose metadata names it.
class ServiceProviders
{
public:
    explicit ServiceProviders(const QString &pickerPath);
    ~ServiceProviders();

    ServiceProviders(const ServiceProviders &) = delete;
    ServiceProviders &operator=(const ServiceProviders &) = delete;

    // The provider file that serves progId; empty when none does.
    QString providerOf(const QString &progId) const;

    // "looked in A, B; skipped "c": not an absolute path", as the picker
    // says it.
    QString searchDescription() const;

    // Loads the provider file and makes sure it is a service provider;
    // failures throw HostFamilyError naming the file.
    static void load(const QString &providerPath);

    // A new service of the provider file, owned by the caller; failures,
    // the provider's own included, throw HostFamilyError.
    static std::unique_ptr<QObject> create(const QString &providerPath, const QString &progId);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::hostfamily

#endif
