// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_SAMPLELISTS_H
#define VARN_TESTS_SAMPLELISTS_H

#include <QList>
#include <QMap>
#include <QStringList>

// The lists the picker shows for the sample database: for every instrument
// that has items, its item names in the order the picker's query gives them.
namespace SampleLists {

QMap<int, QStringList> byInstrument();

}

#endif
