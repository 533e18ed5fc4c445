// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_RESIDENTMEMORY_H
#define VARN_TESTS_RESIDENTMEMORY_H

#include <QtGlobal>

// The process's resident set size in bytes, from /proc/self/statm.
qint64 residentBytes();

// Whether the process runs under AddressSanitizer, whose quarantine and
// shadow memory make resident sizes say nothing about the program's own use.
bool underAddressSanitizer();

#endif
