// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "DataCtrlService.h"

#include "DatabaseConnection.h"
#include "HostFamilyError.h"
#include "HostSettings.h"

#include <varn/datapacketwriter.h>

#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>

namespace varn::hostfamily {

// Each query exactly as it reached the service, for an administrator who
// enables varn.hostfamily.datactrl.debug.
Q_LOGGING_CATEGORY(dataCtrlLog, "varn.hostfamily.datactrl", QtInfoMsg)

namespace {

// The one place that throws a failure of the service.
[[noreturn]] void fail(const QString &message)
{
    throw HostFamilyError(message);
}

} // namespace

// A failed query may have lost the server: the connection is closed after
// one, and the next query reconnects. A query whose connection was lost
// before its result came runs once more on a new connection, which libpq
// opens through the whole list of servers, so a standby answers when the
// primary has gone.
class DataCtrlService::Private
{
public:
    // One run of the query: its packet, or why it failed.
    struct Run
    {
        QVariant packet;
        QString failure;
        bool lost = false; // the connection went before the result came
    };

    Run run(const QString &sql, bool readOnly)
    {
        QSqlQuery query(connection.database());
        query.setForwardOnly(true);
        // Only a libpq connection is ever lost, so the repeat speaks
        // PostgreSQL: read-only, so that it can never change data twice.
        if (readOnly && !query.exec(QStringLiteral("BEGIN READ ONLY")))
            return failed(query.lastError(), QStringLiteral("Could not begin a read-only transaction: "));
        if (!query.exec(sql))
            return failed(query.lastError(), QStringLiteral("The query failed: "));
        Run done;
        try {
            done.packet = varn::DataPacketWriter::fromQuery(query);
        } catch (const varn::DataPacketError &e) {
            return failed(query.lastError(), QString(), QString::fromUtf8(e.what()));
        }
        if (readOnly) {
            query.finish();
            if (!query.exec(QStringLiteral("ROLLBACK")))
                connection.close();
        }
        return done;
    }

    // The failure is what, then the reason or else the driver's message.
    Run failed(const QSqlError &error, const QString &what, const QString &reason = QString())
    {
        Run run;
        run.failure = what + (reason.isEmpty() ? DatabaseConnection::errorText(error) : reason);
        run.lost = connection.lostBeforeResult(error);
        connection.close();
        return run;
    }

    DatabaseConnection connection{HostSettings()};
};

DataCtrlService::DataCtrlService(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
}

DataCtrlService::~DataCtrlService() = default;

QVariant DataCtrlService::OpenSQL(const QString &sql)
{
    qCDebug(dataCtrlLog, "OpenSQL: %s", qUtf8Printable(sql));
    const Private::Run first = d->run(sql, false);
    if (first.failure.isEmpty())
        return first.packet;
    if (!first.lost)
        fail(first.failure);
    qCInfo(dataCtrlLog, "The connection was lost before the result came (%s); running the query again on a new connection",
           qUtf8Printable(first.failure));
    Private::Run again;
    try {
        again = d->run(sql, true);
    } catch (const std::exception &e) {
        again.failure = QString::fromUtf8(e.what());
    }
    if (again.failure.isEmpty())
        return again.packet;
    fail(QStringLiteral("%1; the connection was lost before the result came, and running the query again on a new "
                        "connection failed: %2")
             .arg(first.failure, again.failure));
}

} // namespace varn::hostfamily
