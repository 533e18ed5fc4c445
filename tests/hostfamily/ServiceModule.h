// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_SERVICEMODULE_H
#define VARN_TESTS_SERVICEMODULE_H

#include <QJsonObject>
#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>

class VarnServiceFactory;

// The built varnservices module, loaded as the picker loads a provider, with
// its services called late-bound, by member name, as the picker calls them.
class ServiceModule
{
public:
    ServiceModule();
    ~ServiceModule();

    // Empty on success, else the loader's reason.
    QString load();
    QJsonObject metaData() const;
    std::unique_ptr<QObject> create(const QString &progId) const;

    // Finds the member by name and argument count and converts each argument
    // to its parameter's type; a member that is not there ends the test run.
    static QVariant call(QObject *service, const char *member, const QVariantList &arguments = {});
    // The message of the exception the action throws, empty when none.
    static QString failureOf(const std::function<void()> &action);

private:
    class Private;
    std::unique_ptr<Private> d;
};

#endif
