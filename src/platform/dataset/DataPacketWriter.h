#ifndef VARN_PLATFORM_DATAPACKETWRITER_H
#define VARN_PLATFORM_DATAPACKETWRITER_H

#include <QByteArray>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace varn::platform {

// Streams a data packet row by row, for producers that do not know the row
// count in advance (a forward-only SQL cursor):
//
//     DataPacketWriter writer({"ExamName", "OrderNo"});
//     writer.addRow({QStringLiteral("血常规"), 1});
//     QByteArray packet = writer.finish();
//
// A cell is written by its QVariant type: strings as text, integral types as
// integers, floating types as floats, bool as bool, null or invalid as null;
// any other type is written as its QVariant::toString() text.
class DataPacketWriter
{
public:
    explicit DataPacketWriter(const QStringList &fields);
    ~DataPacketWriter();

    // Throws EDataPacketError when the row has not exactly one cell per field.
    void addRow(const QVariantList &cells);
    // Closes the packet and returns it. Called once: afterwards both addRow()
    // and finish() throw EDataPacketError.
    QByteArray finish();

    // The whole packet at once, for producers that have every row at hand.
    static QByteArray packet(const QStringList &fields, const QList<QVariantList> &rows);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::platform

#endif
