// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_PACKETROWS_H
#define VARN_TESTS_PACKETROWS_H

#include <QList>
#include <QStringList>
#include <QVariant>

// The data packet that OpenSQL answered, read by the picker's in-memory
// dataset: the fields, and every cell as text.
struct PacketRows
{
    // Nothing for an answer that is not a packet; a packet that does not
    // load throws the dataset's failure.
    static PacketRows from(const QVariant &answer);

    // The cells of the field, found by name whatever the case, row by row.
    QStringList column(const QString &field) const;

    QStringList fields;
    QList<QStringList> rows;
};

#endif
