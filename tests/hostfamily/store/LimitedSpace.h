// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_LIMITEDSPACE_H
#define VARN_TESTS_LIMITEDSPACE_H

#include <QString>

#include <memory>

namespace varn::hostfamily {

// A folder where files can take only so much more room, for tests of a full
// disk. Where the process may mount (root) it is a tmpfs of its own, filled
// up but for the room; else the room is the process's file size limit
// (ulimit -f), with SIGXFSZ ignored so that a write past it fails instead of
// ending the process.
class LimitedSpace
{
public:
    LimitedSpace();
    ~LimitedSpace(); // lifts the limit

    bool isValid() const;
    QString errorString() const;
    QString path() const;
    // What a write past the room fails with, in the system's words:
    // "No space left on device" on the tmpfs, "File too large" under the limit.
    QString reason() const;
    // What the room is made of, for the test's log.
    QString description() const;

    // Leaves that many bytes (whole pages) for what is written next.
    bool leaveRoom(qint64 bytes);
    void lift();

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::hostfamily

#endif
