// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_BENCH_MEMORYUSE_H
#define VARN_BENCH_MEMORYUSE_H

#include <QtGlobal>

// What this process holds, in bytes, once its heap has given back what it
// could (malloc_trim): the heap in use, the resident pages of files
// (libraries, fonts: RssFile), the resident shared memory (an X server's
// image buffers: RssShmem), all that is resident (VmRSS), and the most that
// was resident since the last resetPeak() (VmHWM). Compared with a baseline
// taken the same way, it tells what a step added, apart from what the
// process had anyway. The kernel's figures are -1 where it does not say.
struct MemoryUse
{
    qint64 heap = 0;
    qint64 file = -1;
    qint64 shm = -1;
    qint64 resident = -1;
    qint64 peak = -1;

    static MemoryUse now();
    // The peak counts from now on (clear_refs); false where the kernel refuses.
    static bool resetPeak();
};

#endif
