// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_BENCH_PEAKMEMORY_H
#define VARN_BENCH_PEAKMEMORY_H

#include <QtGlobal>

// The most resident memory this process has had (VmHWM), in bytes; -1
// where the kernel does not say.
qint64 peakResidentBytes();

#endif
