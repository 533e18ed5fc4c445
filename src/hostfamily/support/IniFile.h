// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOSTFAMILY_INIFILE_H
#define VARN_HOSTFAMILY_INIFILE_H

#include <QString>

#include <memory>

namespace varn::hostfamily {

// An INI settings store that keeps its names readable, Chinese ones included:
// UTF-8 text of [section] lines and key=value lines in IniDocument's syntax,
// which quotes what would not survive as plain text.
//
// Several processes may share the file (the hosts of one user): a write
// loses no other's change, and neither a failed write nor a writer killed at
// any moment loses what the file held or a write that returned.
class IniFile
{
public:
    // Removes the temporary files that writes cut short by a kill left
    // beside the file, once they are a minute old (FileReplacement).
    explicit IniFile(const QString &path);
    ~IniFile();

    QString path() const;

    // The stored value, or a null QString when the file, the section or the
    // key is absent. An unreadable file throws HostFamilyError.
    QString read(const QString &section, const QString &key) const;

    // Stores the value, keeping every other line of the file byte for byte,
    // whatever its encoding and line end (IniDocument). The write holds "<file>.lock" from its
    // read of the file to its replacement, so that no other process writes
    // in between; a lock not had within five seconds fails the write, naming
    // the process that holds it. The file is replaced by a rename: a reader,
    // which takes no lock, finds the old file or the new one, never a part,
    // even when the writer is killed. Its folder is made when missing.
    // Failure throws HostFamilyError naming the file and the step that
    // failed with the system's reason ("No space left on device"), and
    // leaves the file as it was.
    void write(const QString &section, const QString &key, const QString &value);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::hostfamily

#endif
