// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT
#ifndef VARN_TESTS_ITEMSPACKET_H
#define VARN_TESTS_ITEMSPACKET_H

#include <QByteArray>
#include <QStringList>

// What OpenSQL answers for these item names: a data packet with the fields
// ExamName and OrderNo and one row per name, numbered from 1.
QByteArray itemsPacket(const QStringList &names);

#endif
