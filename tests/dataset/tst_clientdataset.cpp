// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "DataPacketError.h"
#include "TClientDataSet.h"

#include <varn/datapacketwriter.h>

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamWriter>
#include <QCborValue>
#include <QDate>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <limits>

using namespace varn::platform;
using varn::DataPacketWriter;

using Rows = QList<QStringList>;

namespace {

// Drives the stream writer by hand for packets a QCborMap cannot hold, such as one with the same
// key twice: inserting a key again into a QCborMap replaces its value.
QByteArray written(const std::function<void(QCborStreamWriter &)> &write)
{
    QByteArray bytes;
    QCborStreamWriter writer(&bytes);
    write(writer);
    return bytes;
}

// The entries are written in the order they are listed, which the rows with "rows" before "fields"
// depend on.
QByteArray mapOf(const QCborMap &map)
{
    return QCborValue(map).toCbor();
}

// An array of rows, built by appending: brace-initialising a QCborArray from
// a single QCborArray would copy it instead of nesting it.
QCborArray rowsOf(const QList<QCborArray> &rows)
{
    QCborArray array;
    for (const QCborArray &row : rows)
        array.append(row);
    return array;
}

QCborArray textArray(const QStringList &texts)
{
    return QCborArray::fromStringList(texts);
}

// The wording of the error comes from Qt itself, so the expected message follows whatever text the
// Qt in use gives for the code.
QString cborError(QCborError::Code code, qint64 byte)
{
    return QStringLiteral("The data packet is not valid CBOR: %1 at byte %2").arg(QCborError{code}.toString()).arg(byte);
}

// Escaped and anchored, so the whole message has to match and its quotes, dots and brackets stand
// for themselves. The table holds patterns and not plain strings because some rows leave the byte
// position open.
QRegularExpression exactly(const QString &message)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(message)));
}

// Reads the whole dataset through its cursor, every cell as text.
Rows walk(TClientDataSet &dataSet)
{
    Rows rows;
    // Starts with first(), so it reads from the top wherever the cursor was, and leaves the cursor
    // past the last row. Checks of the cursor's position therefore have to come before a walk. A
    // row of a dataset without fields adds an empty list, so the number of rows still counts.
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        QStringList row;
        for (int field = 0; field < dataSet.fieldCount(); ++field)
            row << dataSet.asText(field);
        rows << row;
    }
    return rows;
}

// Catches EDataPacketError alone; another exception goes through to the test. When nothing is
// thrown, the text returned matches no expected message and shows in the failure what happened.
QString messageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EDataPacketError &error) {
        return error.message();
    }
    return QStringLiteral("(nothing thrown)");
}

// The one picture of an empty dataset, expected of a new one, a cleared one and one whose load
// failed. A failing QCOMPARE returns from this function only, so the calling test goes on after
// it.
void expectEmpty(const TClientDataSet &dataSet)
{
    QCOMPARE(dataSet.recordCount(), 0);
    QVERIFY(dataSet.isEmpty());
    QCOMPARE(dataSet.fieldCount(), 0);
    QVERIFY(dataSet.fieldNames().isEmpty());
    QVERIFY(dataSet.eof());
    QCOMPARE(dataSet.recNo(), 0);
}

// Gives ExamName index 0 and OrderNo index 1, which the tests that read by index or expect "the
// dataset has 2 fields" count on.
const QStringList examFields{QStringLiteral("ExamName"), QStringLiteral("OrderNo")};

} // namespace

// Three tests take their table from loadsGoodPackets_data, so a packet added there is read through
// the cursor, as whole fields, and after a second load.
class TestClientDataSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsGoodPackets_data();
    void loadsGoodPackets();
    void textsOfAFieldReadAsTheCursorDoes_data();
    void textsOfAFieldReadAsTheCursorDoes();
    void loadingTheSameBytesAgainReadsAsDecoding_data();
    void loadingTheSameBytesAgainReadsAsDecoding();
    void rejectsBadPackets_data();
    void rejectsBadPackets();
    void walksWithCursor();
    void readingOffTheDataSetThrows();
    void findsFieldsIgnoringAsciiCase_data();
    void findsFieldsIgnoringAsciiCase();
    void fieldByNameNamesMissingField();
};

void TestClientDataSet::loadsGoodPackets_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<Rows>("rows");

    QTest::newRow("writer, no rows") << DataPacketWriter::packet(examFields, {}) << examFields << Rows{};

    // Numbers come out in their shortest form that reads back, and the limits of both 64-bit types
    // keep all their digits. Negative zero keeps its sign, booleans become True and False, and a
    // date becomes ISO text. An invalid QVariant and a null pointer both read as an empty string,
    // so a cell's text does not tell null from empty.
    QTest::newRow("writer, every cell kind")
        << DataPacketWriter::packet({QStringLiteral("Cell")}, {{QStringLiteral("血常规")},
                                                               {42},
                                                               {-7},
                                                               {std::numeric_limits<qint64>::min()},
                                                               {std::numeric_limits<quint64>::max()},
                                                               {0.1},
                                                               {1e300},
                                                               {-0.0},
                                                               {1.5f},
                                                               {true},
                                                               {false},
                                                               {QVariant()},
                                                               {QVariant::fromValue(nullptr)},
                                                               {QDate(2024, 2, 29)}})
        << QStringList{QStringLiteral("Cell")}
        << Rows{{QStringLiteral("血常规")},
                {QStringLiteral("42")},
                {QStringLiteral("-7")},
                {QStringLiteral("-9223372036854775808")},
                {QStringLiteral("18446744073709551615")},
                {QStringLiteral("0.1")},
                {QStringLiteral("1e+300")},
                {QStringLiteral("-0")},
                {QStringLiteral("1.5")},
                {QStringLiteral("True")},
                {QStringLiteral("False")},
                {QString()},
                {QString()},
                {QStringLiteral("2024-02-29")}};

    // Blanks at both ends and the tab have to survive: neither writing nor loading trims.
    const QString untrimmed = QStringLiteral("  尿常规 \t");
    // A byte order mark at the start of a cell is part of its text here; a decoder that takes it
    // for an encoding mark would drop it.
    const QString byteOrderMark = QChar(0xfeff) + QStringLiteral("超声");
    // The NUL sits in the middle, so code that treats the cell as a C string would stop after "A".
    const QString withNul = QStringLiteral("A") + QChar(u'\0') + QStringLiteral("B");
    // The first character lies outside the basic plane: two QChars in a QString, four bytes in
    // UTF-8. Code that counts one for the other would cut the text wrongly.
    const QString astral = QStringLiteral("🧪 CT 平扫");
    // Each character takes three bytes in UTF-8, so the cell has 300000 bytes, more than a 16-bit
    // length can state.
    const QString longName(100000, QChar(u'检'));
    QTest::newRow("writer, text exactly as written")
        << DataPacketWriter::packet(examFields,
                                    {{untrimmed, 1}, {withNul, 2}, {astral, 3}, {QString(), 4}, {longName, 5}, {byteOrderMark, 6}})
        << examFields
        << Rows{{untrimmed, QStringLiteral("1")}, {withNul, QStringLiteral("2")},  {astral, QStringLiteral("3")},
                {QString(), QStringLiteral("4")}, {longName, QStringLiteral("5")}, {byteOrderMark, QStringLiteral("6")}};

    // Two rows of no cells fit a dataset of no fields: recordCount is 2 and the dataset is not
    // empty, although there is no cell to read.
    QTest::newRow("no fields, empty rows") << mapOf(
        {{QStringLiteral("fields"), QCborArray()}, {QStringLiteral("rows"), rowsOf({QCborArray(), QCborArray()})}})
                                           << QStringList{} << Rows{{}, {}};

    // With the rows first, their cells arrive before the number of fields is known. Unknown keys
    // may be of another type than text and hold what a cell may not, such as a simple value, and
    // "Fields" does not stand in for "fields".
    QTest::newRow("extra keys tolerated, rows before fields")
        << mapOf({{QStringLiteral("rows"), rowsOf({{QStringLiteral("B超"), 2}})},
                  {QStringLiteral("source"), QCborMap{{QStringLiteral("nested"), QCborArray{1, 2, QByteArray("x")}}}},
                  {7, QCborValue(QCborSimpleType(99))},
                  {QStringLiteral("fields"), textArray(examFields)},
                  {QStringLiteral("Fields"), QStringLiteral("other case: just another key")}})
        << examFields << Rows{{QStringLiteral("B超"), QStringLiteral("2")}};

    // Names that differ in case alone are both kept, each with its own cells; only a lookup by
    // name has to choose between them.
    QTest::newRow("duplicate field names") << DataPacketWriter::packet({QStringLiteral("Name"), QStringLiteral("name")},
                                                                       {{QStringLiteral("a"), QStringLiteral("b")}})
                                           << QStringList{QStringLiteral("Name"), QStringLiteral("name")}
                                           << Rows{{QStringLiteral("a"), QStringLiteral("b")}};

    // An indefinite map, indefinite arrays, and text in chunks: the key
    // "fields" as "fie" + "lds", a cell as "血常" + "规".
    QTest::newRow("indefinite lengths and chunked text")
        << QByteArray::fromHex("bf7f63666965636c6473ff9f684578616d4e616d65ff64726f77739f9f7f66e8a180e5b8b8"
                               "63e8a784ffff8160ffff")
        << QStringList{QStringLiteral("ExamName")} << Rows{{QStringLiteral("血常规")}, {QString()}};

    // { "fields": ["N"], "rows": [[1.0 half], [1.5 single], [0.1], [NaN half], [inf],
    //   [2^64 - 1], [-2^64], [-1]] }: every float width, the CBOR integer range end to end.
    QTest::newRow("numbers in every encoding") << QByteArray::fromHex("a2"
                                                                      "66"
                                                                      "6669656c6473"
                                                                      "81"
                                                                      "614e"
                                                                      "64"
                                                                      "726f7773"
                                                                      "88"
                                                                      "81f93c00"
                                                                      "81fa3fc00000"
                                                                      "81fb3fb999999999999a"
                                                                      "81f97e00"
                                                                      "81fb7ff0000000000000"
                                                                      "811bffffffffffffffff"
                                                                      "813bffffffffffffffff"
                                                                      "8120")
                                               << QStringList{QStringLiteral("N")}
                                               << Rows{{QStringLiteral("1")},
                                                       {QStringLiteral("1.5")},
                                                       {QStringLiteral("0.1")},
                                                       {QStringLiteral("nan")},
                                                       {QStringLiteral("inf")},
                                                       {QStringLiteral("18446744073709551615")},
                                                       {QStringLiteral("-18446744073709551616")},
                                                       {QStringLiteral("-1")}};
}

void TestClientDataSet::loadsGoodPackets()
{
    QFETCH(QByteArray, packet);
    QFETCH(QStringList, fields);
    QFETCH(Rows, rows);

    TClientDataSet dataSet;
    dataSet.loadFromPacket(packet);

    QCOMPARE(dataSet.fieldNames(), fields);
    QCOMPARE(dataSet.fieldCount(), fields.size());
    QCOMPARE(dataSet.recordCount(), rows.size());
    QCOMPARE(dataSet.isEmpty(), rows.isEmpty());
    // Comes last because it moves the cursor.
    QCOMPARE(walk(dataSet), rows);
}

void TestClientDataSet::textsOfAFieldReadAsTheCursorDoes_data()
{
    loadsGoodPackets_data();
}

// A whole field at once, as a list is filled with it: the same texts as
// reading cell by cell, whatever the cells hold.
void TestClientDataSet::textsOfAFieldReadAsTheCursorDoes()
{
    QFETCH(QByteArray, packet);
    QFETCH(QStringList, fields);
    QFETCH(Rows, rows);

    TClientDataSet dataSet;
    dataSet.loadFromPacket(packet);
    // A packet without fields skips this loop, so for it the test shows only that the load
    // succeeds.
    for (int field = 0; field < fields.size(); ++field) {
        const PackedTexts texts = dataSet.texts(field);
        QCOMPARE(texts.size(), rows.size());
        for (qsizetype row = 0; row < rows.size(); ++row)
            QCOMPARE(texts.at(row), rows[row][field]);
    }
}

void TestClientDataSet::loadingTheSameBytesAgainReadsAsDecoding_data()
{
    loadsGoodPackets_data();
}

// The same bytes loaded again, whatever came between, read as a dataset
// that decoded them: the fields, every row, the whole fields, the cursor
// on the first row.
void TestClientDataSet::loadingTheSameBytesAgainReadsAsDecoding()
{
    QFETCH(QByteArray, packet);
    QFETCH(QStringList, fields);
    QFETCH(Rows, rows);
    // Usually differs from the packet under test in fields as well as rows, so anything left over
    // from it would show.
    const QByteArray other = DataPacketWriter::packet(examFields, {{QStringLiteral("other"), 7}});
    const QByteArray bad("\xa1", 1);
    // A copy of its own, so that nothing but the bytes are the same.
    const QByteArray again(packet.constData(), packet.size());

    const std::pair<const char *, std::function<void(TClientDataSet &)>> betweens[] = {
        {"the cursor past the last row", [](TClientDataSet &dataSet) { walk(dataSet); }},
        {"the cursor on the last row",
         [](TClientDataSet &dataSet) {
             // A load leaves the cursor on row 1, so the count starts there: three rows take two
             // steps. With one row or none the loop does nothing.
             for (int row = 1; row < dataSet.recordCount(); ++row)
                 dataSet.next();
         }},
        {"cleared", [](TClientDataSet &dataSet) { dataSet.clear(); }},
        {"another packet", [&](TClientDataSet &dataSet) { dataSet.loadFromPacket(other); }},
        {"a bad packet", [&](TClientDataSet &dataSet) { messageOf([&] { dataSet.loadFromPacket(bad); }); }},
    };
    // A new dataset for each case, so that what one case leaves behind cannot help or spoil the
    // next. The failed load throws, and messageOf keeps that exception from ending the test.
    for (const auto &[name, between] : betweens) {
        TClientDataSet dataSet;
        dataSet.loadFromPacket(packet);
        between(dataSet);
        dataSet.loadFromPacket(again);
        // recNo counts from 1 and is 0 when there is no current row. This and eof() are checked
        // before walk, which would run the cursor off the end; the name tells which case failed.
        QVERIFY2(dataSet.recNo() == (rows.isEmpty() ? 0 : 1), name);
        QCOMPARE(dataSet.eof(), rows.isEmpty());
        QCOMPARE(dataSet.fieldNames(), fields);
        QCOMPARE(dataSet.recordCount(), rows.size());
        QCOMPARE(walk(dataSet), rows);
        for (int field = 0; field < fields.size(); ++field) {
            // The walk above has left the cursor past the last row, where asText throws; reading a
            // whole field does not depend on the cursor.
            const PackedTexts texts = dataSet.texts(field);
            QCOMPARE(texts.size(), rows.size());
            for (qsizetype row = 0; row < rows.size(); ++row)
                QCOMPARE(texts.at(row), rows[row][field]);
        }
    }
}

void TestClientDataSet::rejectsBadPackets_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QRegularExpression>("message");

    // A packet that loads, from which the truncated and trailing rows are made, so that the cut or
    // the added bytes are the one thing wrong with them.
    const QByteArray good = DataPacketWriter::packet(examFields, {{QStringLiteral("血常规"), 1}});
    const QCborValue fieldsKey(QStringLiteral("fields"));
    const QCborValue rowsKey(QStringLiteral("rows"));
    // Builds two fields and one row whose second cell is the one under test. The first cell is a
    // good one, so the "Cell 2 of row 1" in cellMessage shows that cells are counted and not just
    // reported as the first.
    const auto oneFieldWithCell = [&](const QCborValue &cell) {
        return mapOf({{fieldsKey, textArray({QStringLiteral("A"), QStringLiteral("B")})},
                      {rowsKey, rowsOf({{QStringLiteral("ok"), cell}})}});
    };
    // Pins down the kind of error but lets the byte position be any number.
    const auto anyCborError = [](QCborError::Code code) {
        return QRegularExpression(
            QRegularExpression::anchoredPattern(QStringLiteral("The data packet is not valid CBOR: %1 at byte \\d+")
                                                    .arg(QRegularExpression::escape(QCborError{code}.toString()))));
    };

    // No bytes at all gets a message of its own and not the end-of-data error that a packet cut
    // short gives.
    QTest::newRow("empty") << QByteArray() << exactly(QStringLiteral("The data packet is empty"));
    QTest::newRow("lone break") << QByteArray("\xff") << exactly(cborError(QCborError::UnexpectedBreak, 0));
    QTest::newRow("truncated") << good.chopped(3) << anyCborError(QCborError::EndOfFile);
    QTest::newRow("invalid UTF-8 in a cell")
        << QByteArray::fromHex("a2666669656c647381614164726f7773818162c328") << anyCborError(QCborError::InvalidUtf8String);
    // Only the frame of the message is checked here; the error and its position are left open. A
    // cell with the same declared length, in the next row, has an exact message.
    QTest::newRow("huge declared text length")
        << QByteArray::fromHex("a1666669656c6473817b3fffffffffffffff")
        << QRegularExpression(QStringLiteral("^The data packet is not valid CBOR: .+ at byte \\d+$"));
    // The length is compared with the bytes that are there. Byte 18 is where the string's own head
    // stands, after the map head, the fields entry and the heads of the two arrays around the
    // cell; it is not where the data ends.
    QTest::newRow("huge declared cell length")
        << QByteArray::fromHex("a2666669656c647381614164726f777381817b3fffffffffffffff")
        << exactly(QStringLiteral("The data packet is not valid CBOR: a text string of 4611686018427387903 bytes runs "
                                  "past the end of the data at byte 18"));
    // UTF-8 does not allow a surrogate to be encoded. The string starts at byte 18 and its first
    // chunk takes bytes 19 and 20, so 21 is the head of the chunk at fault and not the start of
    // the string.
    QTest::newRow("encoded surrogate in a chunked cell") << QByteArray::fromHex("a2666669656c647381614164726f777381817f6161"
                                                                                "63eda080"
                                                                                "ff")
                                                         << exactly(cborError(QCborError::InvalidUtf8String, 21));
    // The count is only a claim: the rows it announces are not there, so the load has to end with
    // the end-of-data error.
    QTest::newRow("huge declared row count")
        << QByteArray::fromHex("a2666669656c64738064726f77739a00ffffff") << anyCborError(QCborError::EndOfFile);
    // The count is 4294967296, one more than 32 bits can hold, and is refused for its size and not
    // for the missing rows.
    QTest::newRow("row count beyond 32 bits")
        << QByteArray::fromHex("a2666669656c64738064726f77739b0000000100000000") << anyCborError(QCborError::DataTooLarge);
    // The undefined value is encoded as the single byte f7, which serves as a placeholder for 2000
    // arrays inside one another around a zero. The key is unknown, so this shows that entries
    // which are skipped are still held to the nesting limit.
    QTest::newRow("deeply nested unknown entry")
        << mapOf({{QStringLiteral("x"), QCborValue()}}).replace(QByteArray::fromHex("f7"), QByteArray(2000, '\x81') + '\0')
        << anyCborError(QCborError::NestingTooDeep);

    QTest::newRow("top level array") << QCborValue(QCborArray{1}).toCbor()
                                     << exactly(QStringLiteral("The data packet holds an array where a map is expected"));
    QTest::newRow("top level text") << QCborValue(QStringLiteral("rows")).toCbor()
                                    << exactly(QStringLiteral("The data packet holds text where a map is expected"));
    // The position is that of the first byte after the item, which is the size of the good packet.
    // The same holds for a stray break or a whole second packet. The byte is added as a char,
    // since a "\0" literal would append nothing.
    QTest::newRow("trailing byte")
        << good + '\0' << exactly(QStringLiteral("The data packet goes on after its CBOR item ends at byte %1").arg(good.size()));
    QTest::newRow("trailing stray break")
        << good + '\xff'
        << exactly(QStringLiteral("The data packet goes on after its CBOR item ends at byte %1").arg(good.size()));
    QTest::newRow("two packets")
        << good + good << exactly(QStringLiteral("The data packet goes on after its CBOR item ends at byte %1").arg(good.size()));

    QTest::newRow("no fields") << mapOf({{rowsKey, QCborArray()}})
                               << exactly(QStringLiteral("The data packet has no \"fields\" array"));
    QTest::newRow("no rows") << mapOf({{fieldsKey, QCborArray()}})
                             << exactly(QStringLiteral("The data packet has no \"rows\" array"));
    // Keys of the packet are matched exactly, unlike field names in a lookup, which ignore ASCII
    // case.
    QTest::newRow("fields of another case") << mapOf({{QStringLiteral("Fields"), QCborArray()}, {rowsKey, QCborArray()}})
                                            << exactly(QStringLiteral("The data packet has no \"fields\" array"));
    QTest::newRow("fields not an array") << mapOf({{fieldsKey, QStringLiteral("ExamName")}, {rowsKey, QCborArray()}})
                                         << exactly(
                                                QStringLiteral("The \"fields\" entry of the data packet is text, not an array"));
    // Messages about a packet count fields, rows and cells from 1, so the third entry is "Field
    // 3"; the index that asText takes counts from 0.
    QTest::newRow("field not text") << mapOf(
        {{fieldsKey, QCborArray{QStringLiteral("A"), QStringLiteral("B"), 3}}, {rowsKey, QCborArray()}})
                                    << exactly(QStringLiteral("Field 3 of the data packet is not text but an integer"));
    QTest::newRow("field a byte string") << mapOf({{fieldsKey, QCborArray{QByteArray("ExamName")}}, {rowsKey, QCborArray()}})
                                         << exactly(QStringLiteral("Field 1 of the data packet is not text but a byte string"));
    QTest::newRow("rows not an array") << mapOf({{fieldsKey, QCborArray()}, {rowsKey, QCborMap()}})
                                       << exactly(QStringLiteral("The \"rows\" entry of the data packet is a map, not an array"));
    QTest::newRow("row not an array") << mapOf({{fieldsKey, textArray({QStringLiteral("A")})},
                                                {rowsKey, QCborArray{QCborArray{QStringLiteral("a")}, QStringLiteral("b")}}})
                                      << exactly(QStringLiteral("Row 2 of the data packet is text, not an array"));
    QTest::newRow("row too short") << mapOf({{fieldsKey, textArray({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})},
                                             {rowsKey, rowsOf({{1, 2, 3}, {1, 2}})}})
                                   << exactly(QStringLiteral("Row 2 of the data packet has 2 cells for 3 fields"));
    // The field count comes after the rows here, so their widths can be judged only once it is
    // known, and the message still has to name row 2.
    QTest::newRow("row too long, rows before fields")
        << mapOf({{rowsKey, rowsOf({{1, 2}, {1, 2, 3}})}, {fieldsKey, textArray({QStringLiteral("A"), QStringLiteral("B")})}})
        << exactly(QStringLiteral("Row 2 of the data packet has 3 cells for 2 fields"));
    QTest::newRow("two fields entries") << written([](QCborStreamWriter &w) {
        // The number has to agree with the three entries written below, or the packet would fail
        // as bad CBOR before the repeated key is judged.
        w.startMap(3);
        for (const char *key : {"fields", "fields", "rows"}) {
            w.append(QLatin1String(key));
            w.startArray(0);
            w.endArray();
        }
        w.endMap();
    }) << exactly(QStringLiteral("The data packet has more than one \"fields\" entry"));

    const auto cellMessage = [](const char *what) {
        return exactly(
            QStringLiteral("Cell 2 of row 1 of the data packet holds %1, which a dataset cannot hold").arg(QLatin1String(what)));
    };
    QTest::newRow("byte string cell") << oneFieldWithCell(QByteArray("blob")) << cellMessage("a byte string");
    // Undefined is not null: a null cell loads and reads as an empty string, an undefined one is
    // refused.
    QTest::newRow("undefined cell") << oneFieldWithCell(QCborValue()) << cellMessage("undefined");
    QTest::newRow("simple value cell") << oneFieldWithCell(QCborSimpleType(99)) << cellMessage("the simple value 99");
    // The content is plain text, which would be accepted by itself; the tag around it is what is
    // refused.
    QTest::newRow("tagged cell") << oneFieldWithCell(QCborValue(QCborKnownTags::DateTimeString, QStringLiteral("2024")))
                                 << cellMessage("a tag");
    QTest::newRow("array cell") << oneFieldWithCell(QCborArray{1}) << cellMessage("an array");
    QTest::newRow("map cell") << oneFieldWithCell(QCborMap{{1, 2}}) << cellMessage("a map");
}

void TestClientDataSet::rejectsBadPackets()
{
    QFETCH(QByteArray, packet);
    QFETCH(QRegularExpression, message);

    TClientDataSet dataSet;
    // Loaded first so that there is something to lose: after the failed load neither the old rows
    // nor the old fields may remain.
    dataSet.loadFromPacket(DataPacketWriter::packet(examFields, {{QStringLiteral("old"), 1}}));

    const QString thrown = messageOf([&] { dataSet.loadFromPacket(packet); });
    // If nothing is thrown, or the wrong thing is said, the text received is printed, which a bare
    // check of the match would not show.
    QVERIFY2(message.match(thrown).hasMatch(), qPrintable(thrown));
    expectEmpty(dataSet);
}

void TestClientDataSet::walksWithCursor()
{
    TClientDataSet dataSet;
    expectEmpty(dataSet);

    dataSet.loadFromPacket(DataPacketWriter::packet(examFields, {{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}}));
    QCOMPARE(dataSet.recNo(), 1);
    QCOMPARE(dataSet.asText(0), QStringLiteral("A"));
    dataSet.next();
    QCOMPARE(dataSet.recNo(), 2);
    QCOMPARE(dataSet.asText(1), QStringLiteral("2"));
    // Standing on the last row is not yet the end; it takes one more next().
    QVERIFY(!dataSet.eof());
    dataSet.next();
    QVERIFY(dataSet.eof());
    // Past the last row there is no current one, so recNo is 0 and not 3.
    QCOMPARE(dataSet.recNo(), 0);
    // A further next() at the end changes nothing.
    dataSet.next();
    QVERIFY(dataSet.eof());
    dataSet.first();
    QCOMPARE(dataSet.recNo(), 1);
    QCOMPARE(dataSet.asText(0), QStringLiteral("A"));

    // A packet without rows still brings its fields, where clear() below leaves neither. The
    // cursor is at the end at once.
    dataSet.loadFromPacket(DataPacketWriter::packet(examFields, {}));
    QVERIFY(dataSet.eof());
    QVERIFY(dataSet.isEmpty());
    QCOMPARE(dataSet.recNo(), 0);
    QCOMPARE(dataSet.fieldNames(), examFields);

    dataSet.clear();
    expectEmpty(dataSet);
}

void TestClientDataSet::readingOffTheDataSetThrows()
{
    TClientDataSet dataSet;
    dataSet.loadFromPacket(DataPacketWriter::packet(examFields, {{QStringLiteral("A"), 1}}));

    // With two fields, 2 is the first index past the end and -1 the first before the start. The
    // cursor is on a row, so the index alone is at fault; texts() makes the same check.
    QCOMPARE(messageOf([&] { dataSet.asText(2); }), QStringLiteral("Field index 2 is out of range: the dataset has 2 fields"));
    QCOMPARE(messageOf([&] { dataSet.asText(-1); }), QStringLiteral("Field index -1 is out of range: the dataset has 2 fields"));
    QCOMPARE(messageOf([&] { dataSet.texts(2); }), QStringLiteral("Field index 2 is out of range: the dataset has 2 fields"));
    // Leaves the only row, so the index 0 below is good and the missing row is the reason for the
    // error.
    dataSet.next();
    QCOMPARE(messageOf([&] { dataSet.asText(0); }),
             QStringLiteral("Field \"ExamName\" cannot be read: the dataset is past its last row"));
}

// The numbers are places in the list of names that the test loads: ExamName, OrderNo, Größe, ÄBC,
// name, Name, from 0 to 5. -1 means no such field.
void TestClientDataSet::findsFieldsIgnoringAsciiCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");

    QTest::newRow("exact") << QStringLiteral("ExamName") << 0;
    QTest::newRow("lower, as PostgreSQL answers") << QStringLiteral("examname") << 0;
    QTest::newRow("upper") << QStringLiteral("ORDERNO") << 1;
    // G, R and E fold, while ö and ß are the same characters as in Größe, so this is index 2.
    QTest::newRow("ASCII folds around non-ASCII") << QStringLiteral("GRößE") << 2;
    // Against ÄBC the b and c would fold, but ä and Ä count as different letters.
    QTest::newRow("non-ASCII letters do not fold") << QStringLiteral("äbc") << -1;
    // This is what Unicode upper-casing makes of Größe; a lookup that used it would answer 2.
    QTest::newRow("no Unicode case mapping") << QStringLiteral("GRÖSSE") << -1;
    // Both index 4 and index 5 fit; the lower one is the answer.
    QTest::newRow("duplicate names give the first") << QStringLiteral("NAME") << 4;
    QTest::newRow("blanks count") << QStringLiteral("ExamName ") << -1;
    QTest::newRow("empty") << QString() << -1;
}

void TestClientDataSet::findsFieldsIgnoringAsciiCase()
{
    QFETCH(QString, name);
    QFETCH(int, index);

    TClientDataSet dataSet;
    dataSet.loadFromPacket(DataPacketWriter::packet({QStringLiteral("ExamName"), QStringLiteral("OrderNo"), QStringLiteral("Größe"),
                                                     QStringLiteral("ÄBC"), QStringLiteral("name"), QStringLiteral("Name")},
                                                    {}));
    // A name that is not found is an answer of -1 here, while fieldByName throws for it. The
    // packet has no rows, as a lookup needs only the names.
    QCOMPARE(dataSet.fieldIndex(name), index);
}

void TestClientDataSet::fieldByNameNamesMissingField()
{
    TClientDataSet dataSet;
    dataSet.loadFromPacket(DataPacketWriter::packet({QStringLiteral("examname")}, {}));

    QCOMPARE(dataSet.fieldByName(QStringLiteral("ExamName")), 0);
    // The message quotes the name as it was asked for.
    QCOMPARE(messageOf([&] { dataSet.fieldByName(QStringLiteral("OrderNo")); }),
             QStringLiteral("The dataset has no field named \"OrderNo\""));
}

QTEST_MAIN(TestClientDataSet)
#include "tst_clientdataset.moc"
