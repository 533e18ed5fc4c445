// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The installed data packet writer: what it writes, row by row and from a
// query that has run on a real (in-memory SQLite) database, and how it
// refuses wrong use and failed queries.
#include <varn/datapacketwriter.h>

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <functional>

using varn::DataPacketError;
using varn::DataPacketWriter;

namespace {

// Tests a writer that turns rows or an SQL query into a CBOR data packet. One test compares exact
// bytes and another checks the refusals in their order of use; the two about queries run on a
// MemoryDatabase, with cases from their _data functions. packetOf() builds the expected packet,
// and messageOf() turns a DataPacketError into its text so that refusals can be compared as
// strings.
QString messageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const DataPacketError &error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("(nothing thrown)");
}

// { "fields": fields, "rows": rows }, as the picker reads it.
QCborMap packetOf(const QCborArray &fields, const QList<QCborArray> &rows)
{
    // Each row goes in as one nested array. Without rows the key is still there, with an empty
    // array.
    QCborArray rowArray;
    for (const QCborArray &row : rows)
        rowArray.append(row);
    return QCborMap{{QStringLiteral("fields"), fields}, {QStringLiteral("rows"), rowArray}};
}

// An in-memory SQLite database of one test function's own.
class MemoryDatabase
{
public:
    // The connection name is the same for every object, so only one may live at a time. The local
    // handle is gone when the constructor ends, which removeDatabase() relies on later.
    MemoryDatabase()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        opened = db.open();
    }
    // No query may still use the connection here. The tests declare the database before the query,
    // so the query is destroyed first.
    ~MemoryDatabase() { QSqlDatabase::removeDatabase(name); }

    // A forward-only query, run with sql unless that is empty.
    QSqlQuery query(const QString &sql) const
    {
        // The false keeps database() from opening a closed connection by itself.
        QSqlQuery query(QSqlDatabase::database(name, false));
        query.setForwardOnly(true);
        // With empty sql the query comes back never run and inactive, which is the "never run"
        // case.
        if (!sql.isEmpty())
            query.exec(sql);
        return query;
    }

    bool opened = false;

private:
    const QString name = QStringLiteral("tst_datapacketwriter");
};

} // namespace

// Qt Test runs the private slots as tests and takes a slot ending in _data as the source of cases
// for the slot it is named after.
class TestDataPacketWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void streamsIndefiniteRows();
    void refusesWrongUse();
    void writesQueryRows_data();
    void writesQueryRows();
    void refusesQueriesWithoutRows_data();
    void refusesQueriesWithoutRows();
};

void TestDataPacketWriter::streamsIndefiniteRows()
{
    // The bytes are compared, not the decoded value, because decoding would hide whether the rows
    // were written open-ended.
    DataPacketWriter writer({QStringLiteral("A")});
    writer.addRow({1});
    // An invalid QVariant has to come out as CBOR null, byte f6, and still count as the row's one
    // cell.
    writer.addRow({QVariant()});

    // { "fields": ["A"], "rows": [_ [1], [null] ] }: a definite map and
    // fields, the rows open-ended.
    QCOMPARE(writer.finish().toHex(), QByteArray("a2666669656c647381614164726f77739f810181f6ff"));
}

void TestDataPacketWriter::refusesWrongUse()
{
    DataPacketWriter writer({QStringLiteral("ExamName"), QStringLiteral("OrderNo")});
    QCOMPARE(messageOf([&] { writer.addRow({QStringLiteral("only one")}); }),
             QStringLiteral("A data packet row needs one cell per field: 1 cells for 2 fields"));

    // Called outside messageOf(), so this also checks that the refused row left the writer able to
    // finish.
    writer.finish();
    QCOMPARE(messageOf([&] { writer.finish(); }), QStringLiteral("The data packet is already finished"));
    // Two cells for two fields, so that the finished packet is the only reason to refuse the row.
    QCOMPARE(messageOf([&] {
                 writer.addRow({QStringLiteral("A"), 1});
             }),
             QStringLiteral("A row cannot be added to a data packet that is already finished"));
}

void TestDataPacketWriter::writesQueryRows_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QCborMap>("packet");

    QTest::newRow("the picker's columns")
        << QStringLiteral("select '血常规' as ExamName, 1 as OrderNo union all select '尿常规', 2")
        << packetOf({QStringLiteral("ExamName"), QStringLiteral("OrderNo")},
                    {QCborArray{QStringLiteral("血常规"), 1}, QCborArray{QStringLiteral("尿常规"), 2}});
    // One row with text, a negative integer, a fraction and null: -7 must stay an integer, and
    // null must be CBOR's null, not undefined.
    QTest::newRow("every kind of cell") << QStringLiteral("select 'text' as T, -7 as I, 2.5 as F, null as N")
                                        << packetOf({QStringLiteral("T"), QStringLiteral("I"), QStringLiteral("F"),
                                                     QStringLiteral("N")},
                                                    {QCborArray{QStringLiteral("text"), -7, 2.5, QCborValue(nullptr)}});
    // Lower case and a space in a field name must come through unchanged.
    QTest::newRow("names as the query gives them")
        << QStringLiteral("select 1 as examname, 2 as \"Order No\"")
        << packetOf({QStringLiteral("examname"), QStringLiteral("Order No")}, {QCborArray{1, 2}});
    // A query that ran but found nothing is no error: the packet keeps its fields and has empty
    // rows.
    QTest::newRow("no rows") << QStringLiteral("select 'x' as ExamName where 0") << packetOf({QStringLiteral("ExamName")}, {});
}

void TestDataPacketWriter::writesQueryRows()
{
    QFETCH(QString, sql);
    QFETCH(QCborMap, packet);

    const MemoryDatabase memory;
    QVERIFY(memory.opened);
    QSqlQuery query = memory.query(sql);
    // Stops at a mistake in the case's SQL before the writer sees the query.
    QVERIFY(query.isActive());

    QCOMPARE(QCborValue::fromCbor(DataPacketWriter::fromQuery(query)).toMap(), packet);
}

void TestDataPacketWriter::refusesQueriesWithoutRows_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");

    // The pattern is closed with $ because the whole message is known; the failing queries below
    // leave the end open for further text after the reason.
    QTest::newRow("never run") << QString() << QStringLiteral("^The query has no rows to write: it has not run$");
    QTest::newRow("failed to run") << QStringLiteral("select ExamName from nowhere")
                                   << QStringLiteral("^The query has no rows to write: no such table: nowhere");
    // The second row overflows only when it is stepped to.
    QTest::newRow("fails on a later row") << QStringLiteral(
        "select abs(x) as N from (select 1 as x union all select -9223372036854775807 - 1)")
                                          << QStringLiteral("^The query failed while reading its rows: integer overflow");
}

void TestDataPacketWriter::refusesQueriesWithoutRows()
{
    QFETCH(QString, sql);
    QFETCH(QString, message);

    const MemoryDatabase memory;
    QVERIFY(memory.opened);
    // Its state is not checked here, since two of the three cases hand over an inactive query on
    // purpose.
    QSqlQuery query = memory.query(sql);

    // If nothing is thrown, the text is "(nothing thrown)", which matches none of the patterns, so
    // the test fails and shows it.
    const QString thrown = messageOf([&] { DataPacketWriter::fromQuery(query); });
    QVERIFY2(QRegularExpression(message).match(thrown).hasMatch(), qPrintable(thrown));
}

// Supplies main(). The Q_OBJECT class stands in a .cpp file, so its moc file has to be included
// after it.
QTEST_MAIN(TestDataPacketWriter)
#include "tst_datapacketwriter.moc"
