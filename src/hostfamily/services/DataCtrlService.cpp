// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "DataCtrlService.h"

#include "DataCtrlLog.h"
#include "DatabaseConnection.h"
#include "HostFamilyError.h"
#include "HostSettings.h"

#include <varn/datapacketwriter.h>

#include <QDeadlineTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>

namespace varn::hostfamily {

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
// primary has gone, and which is asked for again for a while when it is
// refused, so a restarting pooler or server answers too.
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

    // The repeat's connection. A server, or a pooler in front of it, that
    // refuses or resets it is asked again after a back-off that doubles from
    // 50 ms, for some two seconds from the first try, so that its restart
    // passes unseen; any other failure, or one at the end, throws.
    void reconnect()
    {
        const QDeadlineTimer deadline(reconnectingFor);
        int delay = firstDelayMs;
        for (int attempt = 1;; ++attempt) {
            try {
                connection.database();
                if (attempt > 1)
                    qCInfo(dataCtrlLog, "Connected again at attempt %d", attempt);
                return;
            } catch (const HostFamilyError &e) {
                if (!connection.refusedOrReset() || deadline.hasExpired())
                    throw;
                const int wait = int(std::min<qint64>(delay, deadline.remainingTime()));
                qCInfo(dataCtrlLog, "Connecting again in %d ms: %s", wait, e.what());
                QThread::msleep(wait);
                delay = std::min(delay * 2, longestDelayMs);
            }
        }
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

    static constexpr int reconnectingFor = 2000;
    static constexpr int firstDelayMs = 50;
    static constexpr int longestDelayMs = 400;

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
        d->reconnect();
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
