// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Writes the fuzzer's seed corpus into the folder given as the only
// argument: small packets that load, and small ones that each fail in
// their own way, so that fuzzing starts next to every branch of the reader.

#include <varn/datapacketwriter.h>

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDir>
#include <QFile>

#include <cstdio>

using varn::DataPacketWriter;

namespace {

// A rows array holding one row; braces would copy the row instead.
QCborArray oneRow(const QCborArray &row)
{
    QCborArray rows;
    rows.append(row);
    return rows;
}

QByteArray encoded(const QCborValue &value)
{
    return value.toCbor();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QStringList exam{QStringLiteral("ExamName"), QStringLiteral("OrderNo")};
    const QCborValue fields(QStringLiteral("fields"));
    const QCborValue rows(QStringLiteral("rows"));
    const QList<std::pair<const char *, QByteArray>> seeds{
        {"good-exam-items", DataPacketWriter::packet(exam, {{QStringLiteral("血常规"), 1}, {QStringLiteral("尿常规 "), 2}})},
        {"good-no-rows", DataPacketWriter::packet(exam, {})},
        {"good-every-cell-kind",
         DataPacketWriter::packet({QStringLiteral("c")}, {{-5}, {1.25}, {true}, {QVariant()}, {QStringLiteral("🧪")}})},
        {"good-definite-rows-first", encoded(QCborMap{{rows, oneRow({QStringLiteral("B超")})},
                                                      {QStringLiteral("meta"), QCborMap{{1, QByteArray("x")}}},
                                                      {fields, QCborArray{QStringLiteral("examname")}}})},
        // Indefinite map, key and cell text in two chunks each.
        {"good-chunked", QByteArray::fromHex("bf7f63666965636c6473ff9f684578616d4e616d65ff64726f77739f9f7f66e8a180e5"
                                             "b8b863e8a784ffffffff")},
        {"good-float-widths", QByteArray::fromHex("a2666669656c647381614e64726f77738381f93c0081fa3fc0000081fb7ff00000"
                                                  "00000000")},
        {"bad-not-a-map", encoded(QCborArray{1, 2})},
        {"bad-row-width", encoded(QCborMap{{fields, QCborArray{QStringLiteral("A")}}, {rows, oneRow({1, 2})}})},
        {"bad-byte-string-cell", encoded(QCborMap{{fields, QCborArray{QStringLiteral("A")}}, {rows, oneRow({QByteArray("x")})}})},
        {"bad-invalid-utf8", QByteArray::fromHex("a2666669656c647381614164726f7773818162c328")},
        {"bad-truncated", DataPacketWriter::packet(exam, {{QStringLiteral("心电图"), 3}}).chopped(4)},
        {"bad-trailing-data", DataPacketWriter::packet(exam, {}) + '\0'},
        {"bad-huge-length", QByteArray::fromHex("a2666669656c647381614164726f777381817b3fffffffffffffff")},
    };

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const auto &[name, bytes] : seeds) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
