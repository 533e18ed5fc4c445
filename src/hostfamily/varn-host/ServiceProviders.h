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
// VARN_SERVICE_PATH, then in varn/services in the canonical folder of the
// picker's file; a folder or provider file that others than this user or
// root may write skipped, saying why; an identifier served by the first
// provider whose metadata names it and that creates it.
//
// The host family repeats the picker's documented rules on purpose, as any
// third-party host would: it builds on the public development files only,
// so that it cannot share the picker's code. The messages are the picker's.
class ServiceProviders
{
public:
    explicit ServiceProviders(const QString &pickerPath);
    ~ServiceProviders();

    ServiceProviders(const ServiceProviders &) = delete;
    ServiceProviders &operator=(const ServiceProviders &) = delete;

    // The first provider file whose metadata names progId; empty when none does.
    QString providerOf(const QString &progId) const;

    // Each folder and file skipped, "skipped "c": not an absolute path".
    QStringList skipped() const;

    // "looked in A, B; skipped "c": not an absolute path", as the picker
    // says it.
    QString searchDescription() const;

    // Loads the provider file and makes sure it is a service provider;
    // failures throw HostFamilyError naming the file.
    static void load(const QString &providerPath);

    struct Created
    {
        std::unique_ptr<QObject> service; // owned by the caller
        QString providerPath;
        QStringList refusals; // of the providers asked before
    };

    // A new service from the first provider that names progId and does not
    // refuse it; failures, the providers' own and every one refusing it
    // included, throw HostFamilyError naming each refusal.
    Created create(const QString &progId) const;

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::hostfamily

#endif
