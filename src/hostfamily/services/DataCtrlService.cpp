#include "DataCtrlService.h"

#include "DatabaseConnection.h"
#include "HostSettings.h"
#include "core/Exception.h"
#include "dataset/DataPacketWriter.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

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
    QSqlQuery query(d->connection.database());
    query.setForwardOnly(true);
    if (!query.exec(sql))
        throw Exception(QStringLiteral("The query failed: %1").arg(query.lastError().text()));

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
        throw Exception(QStringLiteral("The query failed while reading its rows: %1").arg(query.lastError().text()));
    return writer.finish();
}
