// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "MemoryUse.h"

#include <QByteArray>
#include <QFile>

#include <malloc.h>

// Takes one reading from two sources: the allocator for the heap, and the kernel's status text for
// the rest. Trimming comes first, so that freed heap pages do not inflate the resident figure. If
// the status file does not open, the heap figure is still returned.
MemoryUse MemoryUse::now()
{
    malloc_trim(0);
    MemoryUse use;
    const struct mallinfo2 info = mallinfo2();
    // Large blocks that malloc maps separately are counted in hblkhd, not in uordblks.
    use.heap = qint64(info.uordblks + info.hblkhd);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return use;
    const std::pair<const char *, qint64 MemoryUse::*> fields[] = {{"RssFile:", &MemoryUse::file},
                                                                   {"RssShmem:", &MemoryUse::shm},
                                                                   {"VmRSS:", &MemoryUse::resident},
                                                                   {"VmHWM:", &MemoryUse::peak}};
    // A blank line still holds its line feed, so only the end of the file stops this. "VmRSS: 2048
    // kB" yields 2048 * 1024 = 2097152 bytes.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        for (const auto &[name, field] : fields) {
            if (line.startsWith(name))
                use.*field = line.mid(qstrlen(name)).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    return use;
}

bool MemoryUse::resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}
