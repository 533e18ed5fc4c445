// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_TMPFSMOUNT_H
#define VARN_TESTS_TMPFSMOUNT_H

#include <QString>

#include <memory>

namespace varn::hostfamily {

// A tmpfs of its own on a fresh folder, for a test that needs a file system
// to fill up or to make read-only. Mounting needs root; the file system is
// unmounted and its folder removed when the object goes, also when the test
// fails.
class TmpfsMount
{
public:
    explicit TmpfsMount(qint64 sizeBytes);
    ~TmpfsMount();

    bool isMounted() const;
    // Why it is not mounted, in the system's words.
    QString errorString() const;
    QString path() const;
    // False with errorString() when the system refuses.
    bool remountReadOnly();

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::hostfamily

#endif
