#include "DataCtrlService.h"

#include "DatabaseConnection.h"
#include "HostSettings.h"
#include "core/Exception.h"

#include <varn/datapacketwriter.h>

#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>

using varn::platform::Exception;

namespace varn::hostfamily {

// Each query exactly as it reached the service, for an administrator who
// enables varn.hostfamily.datactrl.debug.
Q_LOGGING_CATEGORY(dataCtrlLog, "varn.hostfamily.datactrl", QtInfoMsg)

// A failed query may have lost the server: the connection is closed after
// one, and the next query reconnects.
class DataCtrlService::Private
{
public:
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
    QSqlQuery query(d->connection.database());
    query.setForwardOnly(true);
    if (!query.exec(sql)) {
        d->connection.close();
        throw Exception(QStringLiteral("The query failed: %1").arg(DatabaseConnection::errorText(query.lastError())));
    }
    try {
        return varn::DataPacketWriter::fromQuery(query);
    } catch (const varn::DataPacketError &) {
        d->connection.close();
        throw;
    }
}

} // namespace varn::hostfamily
