// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "WorkstationCheck.h"

#include "PickerLibrary.h"
#include "PickerQuery.h"
#include "ServiceProviders.h"

#include "DatabaseConnection.h"
#include "HostFamilyError.h"
#include "HostSettings.h"

#include <varn/servicemembers.h>

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDate>
#include <QHash>
#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <vector>

namespace varn::hostfamily {

namespace {

// The step that failed and why.
struct StepFailure
{
    QString step;
    QString cause;
};

// Leaves the current step at once. StepFailure does not derive from std::exception, so a handler
// for that type does not catch it; checked() passes it on and run() ends the check with it.
[[noreturn]] void fail(const QString &step, const QString &cause)
{
    throw StepFailure{step, cause};
}

void passed(const QString &step, const QString &detail)
{
    std::printf("ok    %s: %s\n", qUtf8Printable(step), qUtf8Printable(detail));
}

// Runs one step: its failures, whatever throws them, are the step's.
template<typename Step>
auto checked(const QString &step, Step &&body)
{
    try {
        // The body's result becomes the step's result. A body without one works too, and since
        // fail() never returns, the handlers need no return value.
        return body();
    } catch (const StepFailure &) {
        // Passed on as it is, because the body already named its step; otherwise the last handler
        // would replace the cause with "an unknown error".
        throw;
    } catch (const std::exception &e) {
        fail(step, QString::fromUtf8(e.what()));
    } catch (...) {
        fail(step, QStringLiteral("an unknown error"));
    }
}

// A created service with the identifier it was created for, which serviceOf() searches by and
// call() puts in its messages. It owns the object and so can be moved but not copied.
struct Service
{
    QString progId;
    std::unique_ptr<QObject> object;
};

// A member called late-bound, as the picker calls it: found by its name
// and its number of arguments. A member that throws fails with its message.
template<typename... Arguments>
QVariant call(const Service &service, const varn::ServiceMember &member, Arguments... arguments)
{
    const QMetaObject *meta = service.object->metaObject();
    QMetaMethod method;
    // The first match ends the loop, so among overloads with equal argument counts the one listed
    // first is called, whatever its parameter types.
    for (int i = 0; i < meta->methodCount() && !method.isValid(); ++i) {
        if (meta->method(i).name() == member.name && meta->method(i).parameterCount() == member.argumentCount)
            method = meta->method(i);
    }
    if (!method.isValid())
        throw HostFamilyError(QStringLiteral("%1 has no member %2 of %3 arguments")
                                  .arg(service.progId, QLatin1String(member.name))
                                  .arg(member.argumentCount));
    QVariant result;
    // A void member is invoked without a place for a return value and leaves result invalid; any
    // other has to return a QVariant, or the call fails below. The direct connection runs it in
    // this thread, so the result is there at once and an exception can reach checked().
    const bool called = method.returnMetaType() == QMetaType::fromType<void>()
                            ? method.invoke(service.object.get(), Qt::DirectConnection, arguments...)
                            : method.invoke(service.object.get(), Qt::DirectConnection, Q_RETURN_ARG(QVariant, result),
                                            arguments...);
    if (!called)
        throw HostFamilyError(QStringLiteral("%1.%2 could not be called with these arguments: %3")
                                  .arg(service.progId, QLatin1String(member.name), QLatin1String(method.methodSignature())));
    return result;
}

HostSettings checkHostSettings()
{
    const QString step = QStringLiteral("host settings");
    return checked(step, [&] {
        const HostSettings settings;
        // Every key read once, so that a value that cannot be used fails here.
        settings.databaseDriver();
        settings.databaseName();
        settings.databaseHost();
        settings.databasePort();
        settings.databaseUser();
        settings.databaseConnectOptions();
        settings.iniFilePath();
        settings.displayStyle();
        // Empty unless the variable is set, so it also chooses the wording below: a missing file
        // passes either way, but the searched places are listed only when the variable gave no
        // path.
        const QString source = qEnvironmentVariableIsSet("VARN_HOST_CONFIG") ? QStringLiteral(" (VARN_HOST_CONFIG)") : QString();
        if (settings.configFound())
            passed(step, QStringLiteral("read %1%2").arg(settings.configPath(), source));
        else if (!source.isEmpty())
            passed(step, QStringLiteral("no file %1%2, the defaults").arg(settings.configPath(), source));
        else
            passed(step, QStringLiteral("none found (looked for %1), the defaults")
                             .arg(HostSettings::searchedConfigPaths().join(QStringLiteral(", "))));
        return settings;
    });
}

std::vector<Service> createServices(const QString &pickerPath)
{
    const QString providerStep = QStringLiteral("service provider");
    const ServiceProviders providers(pickerPath);
    QHash<QString, QStringList> served; // provider file: its identifiers
    QStringList files;
    // Finds a provider for each identifier before any is loaded, so a missing one fails the check
    // before provider code runs.
    for (const char *progId : varn::serviceProgIds) {
        const QString id = QString::fromLatin1(progId);
        const QString path = providers.providerOf(id);
        if (path.isEmpty())
            fail(providerStep, QStringLiteral("no service provider offers %1 (%2)").arg(id, providers.searchDescription()));
        // The hash has no order, so files keeps the order of first use. If x.so serves A and C and
        // y.so serves B, files is x.so, y.so and x.so maps to A, C.
        if (!served.contains(path))
            files.append(path);
        served[path].append(id);
    }
    // Reported as passed: each identifier has a provider by now, so a skipped entry is information
    // and no failure.
    for (const QString &skipped : providers.skipped())
        passed(providerStep, skipped);
    for (const QString &path : files) {
        checked(providerStep, [&] { ServiceProviders::load(path); });
        passed(providerStep, QStringLiteral("loaded %1, which serves %2").arg(path, served.value(path).join(QStringLiteral(", "))));
    }

    std::vector<Service> services;
    for (const char *progId : varn::serviceProgIds) {
        const QString id = QString::fromLatin1(progId);
        const QString step = QStringLiteral("service ") + id;
        // May come from a later provider than providerOf() named, when that one refused.
        ServiceProviders::Created created = checked(step, [&] { return providers.create(id); });
        // A service that a later provider created says who refused it.
        passed(step,
               created.refusals.isEmpty()
                   ? QStringLiteral("created")
                   : QStringLiteral("created by %1 (%2)").arg(created.providerPath, created.refusals.join(QStringLiteral("; "))));
        services.push_back({id, std::move(created.service)});
    }
    return services;
}

const Service &serviceOf(const std::vector<Service> &services, const char *progId)
{
    for (const Service &service : services) {
        if (service.progId == QLatin1String(progId))
            return service;
    }
    // createServices() made one service for each of varn::serviceProgIds, so progId has to be one
    // of those; another value would be undefined behaviour.
    Q_UNREACHABLE();
}

void checkDatabase(const HostSettings &settings)
{
    const QString step = QStringLiteral("database");
    checked(step, [&] {
        DatabaseConnection connection(settings);
        connection.database();
        passed(step, QStringLiteral("opened \"%1\" (%2)").arg(settings.databaseName(), settings.databaseDriver()));
    });
}

void checkQuery(const Service &dataCtrl, int instId)
{
    const QString step = QStringLiteral("query for instrument %1").arg(instId);
    checked(step, [&] {
        const QVariant answer = call(dataCtrl, varn::Member::OpenSQL, Q_ARG(QString, pickerQuery(instId)));
        if (answer.typeId() != QMetaType::QByteArray)
            fail(step, QStringLiteral("OpenSQL answered a %1, not a data packet").arg(QLatin1String(answer.typeName())));
        const QCborMap packet = QCborValue::fromCbor(answer.toByteArray()).toMap();
        const QCborArray rows = packet.value(QLatin1String("rows")).toArray();
        // Column names are compared without case because databases differ in how they report them:
        // EXAMNAME passes too.
        bool hasExamName = false;
        for (const QCborValue &field : packet.value(QLatin1String("fields")).toArray())
            hasExamName = hasExamName || field.toString().compare(QLatin1String("ExamName"), Qt::CaseInsensitive) == 0;
        // An instrument without orders passes with 0 items, even if the packet names no fields.
        if (!rows.isEmpty() && !hasExamName)
            fail(step, QStringLiteral("the data packet has no field ExamName"));
        passed(step, QStringLiteral("%1 items").arg(rows.size()));
    });
}

void checkSettingsStore(const Service &common)
{
    const QString step = QStringLiteral("settings store");
    checked(step, [&] {
        // What the picker reads first.
        call(common, varn::Member::IniInfo, Q_ARG(QString, QStringLiteral("选择检查收费项目")),
             Q_ARG(QString, QStringLiteral("FormLeft")));
        const QString section = QStringLiteral("varn-host");
        const QString key = QStringLiteral("LastCheck");
        // Year times 10000 plus month times 100 plus day, eight digits that fit a 32-bit int.
        const int today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toInt();
        call(common, varn::Member::SetIniInfo, Q_ARG(QString, section), Q_ARG(QString, key), Q_ARG(int, today));
        const QVariant stored = call(common, varn::Member::IniInfo, Q_ARG(QString, section), Q_ARG(QString, key));
        // Compared as text, so the store may hand the number back as an int or as a string.
        if (stored.toString() != QString::number(today))
            fail(step, QStringLiteral("wrote %1 to [%2] %3 and read back \"%4\"").arg(today).arg(section, key, stored.toString()));
        passed(step, QStringLiteral("read, and wrote [%1] %2=%3").arg(section, key).arg(today));
    });
}

} // namespace

// Text such as "12a" or an empty string gives 0, and the query step then runs for instrument 0.
WorkstationCheck::WorkstationCheck(const QString &pickerPath, const QString &instIdText)
    : m_pickerPath(pickerPath)
    , m_instId(instIdText.toInt())
{
}

int WorkstationCheck::run() const
{
    try {
        const HostSettings settings = checkHostSettings();
        checked(QStringLiteral("picker library"), [&] {
            // The object goes away with the step, but the library stays loaded, since destroying a
            // QLibrary does not unload it.
            PickerLibrary picker(m_pickerPath);
            picker.load();
        });
        passed(QStringLiteral("picker library"), QStringLiteral("loaded %1").arg(m_pickerPath));
        const std::vector<Service> services = createServices(m_pickerPath);
        checkDatabase(settings);
        checkQuery(serviceOf(services, varn::ProgId::DataCtrl), m_instId);
        checkSettingsStore(serviceOf(services, varn::ProgId::Common));
    } catch (const StepFailure &failure) {
        std::printf("FAIL  %s: %s\n", qUtf8Printable(failure.step), qUtf8Printable(failure.cause));
        // Flushed first, so that the FAIL line comes before the message on stderr when both go to
        // one place.
        std::fflush(stdout);
        std::fprintf(stderr, "varn-host: the check failed at \"%s\"\n", qUtf8Printable(failure.step));
        return 1;
    }
    std::printf("Every check passed.\n");
    return 0;
}

} // namespace varn::hostfamily
