// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

/// \file
/// varn::DataPacketWriter, which writes the data packet that a provider's
/// `Varn.DataCtrl.OpenSQL` answers with.
#ifndef VARN_DATAPACKETWRITER_H
#define VARN_DATAPACKETWRITER_H

#include <varn/datapacketerror.h>

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <memory>

class QSqlQuery;

namespace varn {

/// Writes a data packet: one CBOR item
/// `{ "fields": [name, ...], "rows": [[cell, ...], ...] }`.
///
/// All rows at once:
/// \code
/// return varn::DataPacketWriter::packet({"ExamName", "OrderNo"}, {{"血常规", 1}, {"尿常规", 2}});
/// \endcode
/// straight from a query that has run:
/// \code
/// QSqlQuery query(database);
/// query.setForwardOnly(true);
/// if (!query.exec(sql))
///     throw MyError(query.lastError().text());
/// return varn::DataPacketWriter::fromQuery(query);
/// \endcode
/// or row by row, when the row count is not known in advance:
/// \code
/// varn::DataPacketWriter writer({"ExamName", "OrderNo"});
/// writer.addRow({QStringLiteral("血常规"), 1});
/// return writer.finish();
/// \endcode
///
/// A cell is written by its QVariant type: strings as text, integral types as
/// integers, floating types as floats, bool as bool, null or invalid as null;
/// any other type as its QVariant::toString() text.
class DataPacketWriter
{
public:
    /// A packet of these fields, in this order, with no row yet.
    explicit DataPacketWriter(const QStringList &fields);
    ~DataPacketWriter();

    /// Adds a row. Throws DataPacketError when the row has not exactly one
    /// cell per field.
    void addRow(const QVariantList &cells);
    /// Closes the packet and returns it. Called once: afterwards both addRow()
    /// and finish() throw DataPacketError.
    QByteArray finish();

    /// The whole packet at once, for producers that have every row at hand.
    static QByteArray packet(const QStringList &fields, const QList<QVariantList> &rows);
    /// The rows of a query that has run, from its current position to its end,
    /// under the field names of its record. Throws DataPacketError when the
    /// query is not active (it never ran, or it failed) or fails while its rows
    /// are read; the message then holds the driver's text.
    static QByteArray fromQuery(QSqlQuery &query);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn

#endif
