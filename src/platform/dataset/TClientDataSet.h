// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_TCLIENTDATASET_H
#define VARN_PLATFORM_TCLIENTDATASET_H

#include "PackedTexts.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace varn::platform {

// An in-memory dataset that takes a CBOR data packet as its whole content:
//
//     { "fields": [ text, ... ], "rows": [ [ cell, ... ], ... ] }
//     cell: text | integer | float | bool | null
//
// and is walked with a cursor from the first row to the last.
class TClientDataSet : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int recordCount READ recordCount)
    Q_PROPERTY(int fieldCount READ fieldCount)

public:
    explicit TClientDataSet(QObject *parent = nullptr);
    ~TClientDataSet() override;

    // Replaces the whole content with the packet's. A packet of the wrong
    // shape throws EDataPacketError saying what is wrong and leaves the
    // dataset empty.
    void loadFromPacket(const QByteArray &packet);
    void clear();

    int recordCount() const;
    bool isEmpty() const;
    int fieldCount() const;
    QStringList fieldNames() const;
    // Index of the field named name, ignoring ASCII case; -1 when there is none.
    int fieldIndex(const QString &name) const;
    // Like fieldIndex, but a missing field throws EDataPacketError naming it.
    int fieldByName(const QString &name) const;

    // The cursor: loading and first() put it on the first row, next() moves
    // it on, and eof() is true once it has passed the last row (at once for
    // no rows). recNo() is the current row's number counted from 1, like a
    // dataset's record number, and 0 when the cursor is on no row.
    void first();
    void next();
    bool eof() const;
    int recNo() const;

    // The current row's cell as text: text as it is, numbers in decimal,
    // a bool as "True" or "False", null as the empty text. A field index out
    // of range, or a cursor at eof, throws EDataPacketError.
    QString asText(int field) const;
    // The field's cell of every row, first to last, as asText gives it. Text
    // cells are handed out as spans of the dataset's own text, shared and
    // not copied. A field index out of range throws EDataPacketError.
    PackedTexts texts(int field) const;

private:
    // Throws EDataPacketError for a field index out of range.
    void checkField(int field) const;

    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::platform

#endif
