// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "DataPacketReader.h"

#include "DataPacketError.h"

#include <QCborStreamReader>
#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace varn::platform {

// Fields, rows and cells are numbered from 1 in messages, as a user counts them.

namespace {

// Unknown entries are skipped whole; deeper nesting than this is refused
// rather than followed down the stack.
constexpr int maxSkippedNesting = 1024;

QString describe(const QCborStreamReader &reader)
{
    switch (reader.type()) {
    case QCborStreamReader::UnsignedInteger:
    case QCborStreamReader::NegativeInteger:
        return QStringLiteral("an integer");
    case QCborStreamReader::ByteString:
        return QStringLiteral("a byte string");
    case QCborStreamReader::TextString:
        return QStringLiteral("text");
    case QCborStreamReader::Array:
        return QStringLiteral("an array");
    case QCborStreamReader::Map:
        return QStringLiteral("a map");
    case QCborStreamReader::Tag:
        return QStringLiteral("a tag");
    case QCborStreamReader::HalfFloat:
    case QCborStreamReader::Float:
    case QCborStreamReader::Double:
        return QStringLiteral("a float");
    case QCborStreamReader::SimpleType:
        if (reader.isBool())
            return QStringLiteral("a bool");
        if (reader.isNull())
            return QStringLiteral("null");
        if (reader.isUndefined())
            return QStringLiteral("undefined");
        return QStringLiteral("the simple value %1").arg(int(reader.toSimpleType()));
    case QCborStreamReader::Invalid:
        break;
    }
    return QStringLiteral("nothing");
}

class PacketParser
{
public:
    explicit PacketParser(const QByteArray &packet)
        : m_size(packet.size())
        , m_reader(packet)
    {
    }

    DataPacketContent parse()
    {
        if (m_size == 0)
            fail(QStringLiteral("The data packet is empty"));
        checkCbor();
        if (!m_reader.isMap())
            fail(QStringLiteral("The data packet holds %1 where a map is expected").arg(describe(m_reader)));
        // Text takes no more UTF-16 code units than the packet has bytes, so
        // this one reservation spares the store any regrowth.
        m_content.textStore.reserve(m_size);
        enterContainer();
        while (hasNext())
            readEntry();
        leaveContainer();
        if (m_reader.currentOffset() < m_size)
            fail(QStringLiteral("The data packet goes on after its CBOR item ends at byte %1").arg(m_reader.currentOffset()));
        if (!m_haveFields)
            fail(QStringLiteral("The data packet has no \"fields\" array"));
        if (!m_haveRows)
            fail(QStringLiteral("The data packet has no \"rows\" array"));
        for (qsizetype row = 0; row < qsizetype(m_widthsBeforeFields.size()); ++row)
            checkRowWidth(row + 1, m_widthsBeforeFields[row]);
        // The store was reserved for the worst case; lists share it afterwards.
        m_content.textStore.squeeze();
        return std::move(m_content);
    }

private:
    [[noreturn]] static void fail(const QString &message) { throw EDataPacketError(message); }

    [[noreturn]] static void failCbor(const QString &what, qint64 byte)
    {
        fail(QStringLiteral("The data packet is not valid CBOR: %1 at byte %2").arg(what).arg(byte));
    }

    void checkCbor()
    {
        const QCborError error = m_reader.lastError();
        if (error.c != QCborError::NoError)
            failCbor(error.toString(), m_reader.currentOffset());
    }

    bool hasNext()
    {
        checkCbor();
        return m_reader.hasNext();
    }

    void enterContainer()
    {
        m_reader.enterContainer();
        checkCbor();
    }

    void leaveContainer()
    {
        checkCbor();
        m_reader.leaveContainer();
        checkCbor();
    }

    void skipItem()
    {
        m_reader.next(maxSkippedNesting);
        checkCbor();
    }

    // A declared count is only a claim: every item takes at least one byte,
    // so never reserve room for more items than there are bytes left.
    qsizetype plausibleCount(quint64 declared) const
    {
        const qint64 bytesLeft = m_size - m_reader.currentOffset();
        return qsizetype(std::min<quint64>(declared, quint64(std::max<qint64>(bytesLeft, 0))));
    }

    qsizetype declaredCount() const { return m_reader.isLengthKnown() ? plausibleCount(m_reader.length()) : 0; }

    // Text strings may come in chunks (indefinite length); the reader
    // rejects invalid UTF-8.
    QString readText()
    {
        QString text;
        auto chunk = m_reader.readString();
        while (chunk.status == QCborStreamReader::Ok) {
            text += chunk.data;
            chunk = m_reader.readString();
        }
        checkCbor();
        return text;
    }

    // Decodes a text cell, chunk by chunk, into the text store: one buffer
    // for all cells instead of a string each.
    DataCell::Text readTextCell()
    {
        const qsizetype start = m_content.textStore.size();
        QCborStreamReader::StringResult<qsizetype> chunk;
        do {
            const qint64 chunkStart = m_reader.currentOffset();
            const qsizetype size = m_reader.currentStringChunkSize();
            checkCbor();
            if (size > m_size - chunkStart)
                failCbor(QStringLiteral("a text string of %1 bytes runs past the end of the data").arg(size), chunkStart);
            m_chunk.resize(size);
            chunk = m_reader.readStringChunk(m_chunk.data(), size);
            checkCbor();
            appendUtf8(m_chunk, chunkStart);
        } while (chunk.status == QCborStreamReader::Ok);
        return DataCell::Text{start, m_content.textStore.size() - start};
    }

    // Each chunk must be whole UTF-8 on its own; the reader leaves checking it
    // to us. A leading byte order mark is text like any other.
    void appendUtf8(QByteArrayView utf8, qint64 byte)
    {
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        QString &store = m_content.textStore;
        const qsizetype offset = store.size();
        store.resize(offset + decoder.requiredSpace(utf8.size()));
        const QChar *end = decoder.appendToBuffer(store.data() + offset, utf8);
        store.resize(end - store.constData());
        if (decoder.hasError())
            failCbor(QCborError{QCborError::InvalidUtf8String}.toString(), byte);
    }

    // Entries other than "fields" and "rows" are tolerated and skipped, so
    // that a producer may add its own metadata to a packet.
    void readEntry()
    {
        if (!m_reader.isString()) {
            skipItem();
            skipItem();
            return;
        }
        const QString key = readText();
        if (key == QLatin1String("fields"))
            readFields();
        else if (key == QLatin1String("rows"))
            readRows();
        else
            skipItem();
    }

    void readFields()
    {
        if (m_haveFields)
            fail(QStringLiteral("The data packet has more than one \"fields\" entry"));
        checkCbor();
        if (!m_reader.isArray())
            fail(QStringLiteral("The \"fields\" entry of the data packet is %1, not an array").arg(describe(m_reader)));
        m_content.fields.reserve(declaredCount());
        enterContainer();
        while (hasNext()) {
            if (!m_reader.isString())
                fail(QStringLiteral("Field %1 of the data packet is not text but %2")
                         .arg(m_content.fields.size() + 1)
                         .arg(describe(m_reader)));
            m_content.fields.append(readText());
        }
        leaveContainer();
        m_haveFields = true;
    }

    void readRows()
    {
        if (m_haveRows)
            fail(QStringLiteral("The data packet has more than one \"rows\" entry"));
        checkCbor();
        if (!m_reader.isArray())
            fail(QStringLiteral("The \"rows\" entry of the data packet is %1, not an array").arg(describe(m_reader)));
        const bool countDeclared = m_reader.isLengthKnown();
        if (countDeclared)
            reserveCells(declaredCount());
        enterContainer();
        while (hasNext()) {
            if (m_content.rowCount == std::numeric_limits<int>::max())
                fail(QStringLiteral("The data packet has more rows than a dataset can hold"));
            const qint64 rowStart = m_reader.currentOffset();
            readRow(++m_content.rowCount);
            // An open-ended array declares no count: guess it from the size
            // of the first row, saving the vector's regrowth on long results.
            if (!countDeclared && m_content.rowCount == 1)
                reserveCells((m_size - rowStart) / std::max<qint64>(m_reader.currentOffset() - rowStart, 1));
        }
        leaveContainer();
        m_haveRows = true;
    }

    void reserveCells(qsizetype rows)
    {
        if (m_haveFields)
            m_content.cells.reserve(plausibleCount(quint64(rows) * quint64(m_content.fields.size())));
    }

    void readRow(qsizetype row)
    {
        if (!m_reader.isArray())
            fail(QStringLiteral("Row %1 of the data packet is %2, not an array").arg(row).arg(describe(m_reader)));
        enterContainer();
        qsizetype cells = 0;
        while (hasNext())
            m_content.cells.push_back(readCell(row, ++cells));
        leaveContainer();
        if (m_haveFields)
            checkRowWidth(row, cells);
        else
            m_widthsBeforeFields.push_back(cells);
    }

    void checkRowWidth(qsizetype row, qsizetype cells) const
    {
        if (cells != m_content.fields.size())
            fail(QStringLiteral("Row %1 of the data packet has %2 cells for %3 fields").arg(row).arg(cells).arg(m_content.fields.size()));
    }

    DataCell readCell(qsizetype row, qsizetype cell)
    {
        DataCell value;
        switch (m_reader.type()) {
        case QCborStreamReader::TextString:
            return DataCell(readTextCell());
        case QCborStreamReader::UnsignedInteger:
            value = DataCell(DataCell::Integer{false, m_reader.toUnsignedInteger()});
            break;
        case QCborStreamReader::NegativeInteger:
            // The reader hands out the magnitude; the argument is one less.
            value = DataCell(DataCell::Integer{true, quint64(m_reader.toNegativeInteger()) - 1});
            break;
        case QCborStreamReader::HalfFloat:
            value = DataCell(double(m_reader.toFloat16()));
            break;
        case QCborStreamReader::Float:
            value = DataCell(double(m_reader.toFloat()));
            break;
        case QCborStreamReader::Double:
            value = DataCell(m_reader.toDouble());
            break;
        case QCborStreamReader::SimpleType:
            if (m_reader.isBool())
                value = DataCell(m_reader.toBool());
            else if (!m_reader.isNull())
                failCell(row, cell);
            break;
        default:
            failCell(row, cell);
        }
        m_reader.next();
        return value;
    }

    [[noreturn]] void failCell(qsizetype row, qsizetype cell) const
    {
        fail(QStringLiteral("Cell %1 of row %2 of the data packet holds %3, which a dataset cannot hold")
                 .arg(cell)
                 .arg(row)
                 .arg(describe(m_reader)));
    }

    const qint64 m_size;
    QCborStreamReader m_reader;
    DataPacketContent m_content;
    QByteArray m_chunk; // the UTF-8 of the text chunk being read
    bool m_haveFields = false;
    bool m_haveRows = false;
    // Rows may come before the fields; their widths are checked at the end.
    std::vector<qsizetype> m_widthsBeforeFields;
};

} // namespace

DataPacketContent readDataPacket(const QByteArray &packet)
{
    return PacketParser(packet).parse();
}

} // namespace varn::platform
