// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOSTFAMILY_FILEREPLACEMENT_H
#define VARN_HOSTFAMILY_FILEREPLACEMENT_H

#include <QByteArray>
#include <QString>

#include <memory>

namespace varn::hostfamily {

// One replacement of a file's whole content that neither another process
// doing the same nor a kill can spoil. lock() makes the file's folder and
// takes "<file>.lock"; whatever is read after it stays current until
// commit(), which writes the new content to a temporary file beside the file
// and renames it over the file. The lock goes with the object. Readers need
// no lock: the rename makes each replacement atomic.
//
// Every failure leaves the file as it was and gives errorString(), which
// ends in the system's own reason ("No space left on device").
class FileReplacement
{
public:
    explicit FileReplacement(const QString &path);
    ~FileReplacement();

    // Fails when the folder cannot be made, the lock file cannot be
    // created, or another process holds the lock for five seconds.
    bool lock();
    bool commit(const QByteArray &content);
    QString errorString() const;

    // Removes the temporary files that replacements of the file cut short
    // between writing and renaming left beside it, once they are a minute
    // old: "<file name>.XXXXXX", six letters of both cases as Qt makes them.
    // A user's own "varn.ini.backup" is safe; the rare orphan whose letters
    // came out in one case stays.
    static void removeOrphans(const QString &path);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::hostfamily

#endif
