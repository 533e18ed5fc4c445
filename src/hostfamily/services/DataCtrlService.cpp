#include "DataCtrlService.h"

#include "DatabaseConnection.h"
#include "HostSettings.h"
#include "core/Exception.h"
#include "dataset/DataPacketWriter.h"

#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using varn::platform::Exception;

using varn::platform::DataPacketWriter;

namespace varn::hostfamily {

// Each query exactly as it reached the service, for an administrator who
// enables varn.hostfamily.datactrl.debug.
Q_LOGGING_CATEGORY(dataCtrlLog, "varn.hostfamily.datactrl", QtInfoMsg)

class DataCtrlService::Private
{
public:
    DatabaseConnection connection{HostSettings()};

    [[noreturn]] void fail(const QString &what, const QSqlError &error)
    {
        // A failed query may have lost the server; the next one reconnects.
        connection.close();
        throw Exception(QStringLiteral("%1: %2").arg(what, DatabaseConnection::errorText(error)));
    }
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
    if (!query.exec(sql))
        d->fail(QStringLiteral("The query failed"), query.lastError());

    const QSqlRecord record = query.record();
    QStringList fields;
    for (int i = 0; i < record.count(); ++i)
        fields.append(record.fieldName(i));
    DataPacketWriter writer(fields);
    QVariantList cells;
    while (query.next()) {
        cells.clear();
        for (int i = 0; i < fields.size(); ++i)
            cells.append(query.value(i));
        writer.addRow(cells);
    }
    if (query.lastError().isValid())
        d->fail(QStringLiteral("The query failed while reading its rows"), query.lastError());
    return writer.finish();
}

} // namespace varn::hostfamily
