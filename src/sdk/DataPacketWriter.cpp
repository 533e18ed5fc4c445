// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include <varn/datapacketwriter.h>

#include <QCborStreamWriter>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace varn {

namespace {

// The cell's metatype picks the CBOR type, so a reader can tell text, numbers and booleans apart.
// A type the switch does not list goes out as QVariant's text for it, which is empty where
// QVariant has no such conversion.
void writeCell(QCborStreamWriter &writer, const QVariant &cell)
{
    // isNull() also catches a null that has a type, such as an SQL NULL in an integer column,
    // which toLongLong() would turn into 0.
    if (!cell.isValid() || cell.isNull()) {
        writer.appendNull();
        return;
    }
    switch (cell.typeId()) {
    case QMetaType::QString:
        writer.append(cell.toString());
        break;
    case QMetaType::Bool:
        writer.append(cell.toBool());
        break;
    // Unsigned values keep their own branch: a ULongLong above the signed 64-bit maximum does not
    // fit toLongLong().
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        writer.append(cell.toULongLong());
        break;
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        writer.append(cell.toLongLong());
        break;
    // Always as a double: it holds every narrower float exactly.
    case QMetaType::Float:
    case QMetaType::Double:
        writer.append(cell.toDouble());
        break;
    default:
        writer.append(cell.toString());
    }
}

} // namespace

class DataPacketWriter::Private
{
public:
    QByteArray packet;
    // Declared after packet, because it opens on that array and must be destroyed before it.
    QCborStreamWriter writer{&packet};
    qsizetype fieldCount = 0;
    bool finished = false;

    void checkOpen(const char *message) const
    {
        if (finished)
            throw DataPacketError(message);
    }
};

DataPacketWriter::DataPacketWriter(const QStringList &fields)
    : d(std::make_unique<Private>())
{
    d->fieldCount = fields.size();
    // The map announces two pairs, so "fields" and "rows" must both follow, and nothing else.
    d->writer.startMap(2);
    d->writer.append(QLatin1String("fields"));
    d->writer.startArray(quint64(fields.size()));
    for (const QString &field : fields)
        d->writer.append(field);
    d->writer.endArray();
    d->writer.append(QLatin1String("rows"));
    d->writer.startArray(); // indefinite: the row count is not known yet
}

DataPacketWriter::~DataPacketWriter() = default;

void DataPacketWriter::addRow(const QVariantList &cells)
{
    d->checkOpen("A row cannot be added to a data packet that is already finished");
    // Checked before the row's array is started, so a refused row, say 3 cells for 2 fields,
    // writes nothing and the writer can still take further rows.
    if (cells.size() != d->fieldCount)
        throw DataPacketError(QStringLiteral("A data packet row needs one cell per field: %1 cells for %2 fields")
                                  .arg(cells.size())
                                  .arg(d->fieldCount)
                                  .toStdString());
    d->writer.startArray(quint64(cells.size()));
    for (const QVariant &cell : cells)
        writeCell(d->writer, cell);
    d->writer.endArray();
}

QByteArray DataPacketWriter::finish()
{
    d->checkOpen("The data packet is already finished");
    // Closes what the constructor left open, innermost first: the rows array, then the map.
    d->writer.endArray();
    d->writer.endMap();
    // From here on addRow() and a second finish() throw, so nothing is appended after the closed
    // map.
    d->finished = true;
    return d->packet;
}

QByteArray DataPacketWriter::packet(const QStringList &fields, const QList<QVariantList> &rows)
{
    DataPacketWriter writer(fields);
    for (const QVariantList &row : rows)
        writer.addRow(row);
    return writer.finish();
}

QByteArray DataPacketWriter::fromQuery(QSqlQuery &query)
{
    if (!query.isActive()) {
        const QSqlError error = query.lastError();
        throw DataPacketError(QStringLiteral("The query has no rows to write: %1")
                                  .arg(error.isValid() ? error.text().simplified() : QStringLiteral("it has not run"))
                                  .toStdString());
    }
    const QSqlRecord record = query.record();
    QStringList fields;
    for (int i = 0; i < record.count(); ++i)
        fields.append(record.fieldName(i));
    DataPacketWriter writer(fields);
    QVariantList cells;
    // Starts after the query's current position: a freshly run query gives all its rows, while
    // rows the caller has already stepped over are left out.
    while (query.next()) {
        cells.clear();
        for (int i = 0; i < fields.size(); ++i)
            cells.append(query.value(i));
        writer.addRow(cells);
    }
    // next() answers false both at the end and on a failure.
    if (query.lastError().isValid())
        throw DataPacketError(
            QStringLiteral("The query failed while reading its rows: %1").arg(query.lastError().text().simplified()).toStdString());
    // Reached only after the error check, so a read that breaks off half way throws instead of
    // returning a shorter packet.
    return writer.finish();
}

} // namespace varn
