// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "IniFile.h"

#include "FileReplacement.h"
#include "HostFamilyError.h"
#include "IniDocument.h"

#include <QFile>

namespace varn::hostfamily {

// Reads and writes single values of an INI file, going to the disk on each call and keeping
// nothing but the path between calls. read() loads the document and searches it. write() locks,
// loads, changes or inserts one line and commits the whole document, so the other lines are
// carried over. Failures to open, lock or commit are thrown as HostFamilyError.
class IniFile::Private
{
public:
    QString path;

    IniDocument load() const
    {
        QFile file(path);
        // A missing file is an empty document, so the first write can create it.
        if (!file.exists())
            return IniDocument();
        if (!file.open(QIODevice::ReadOnly))
            throw HostFamilyError(QStringLiteral("Could not read the settings file \"%1\": %2").arg(path, file.errorString()));
        return IniDocument::fromBytes(file.readAll());
    }

    [[noreturn]] void failWrite(const QString &reason) const
    {
        throw HostFamilyError(QStringLiteral("Could not write the settings file \"%1\": %2").arg(path, reason));
    }

    // The replacement must already be locked, and since before load(), or the document may be out
    // of date.
    void save(const IniDocument &document, varn::hostfamily::FileReplacement &replacement) const
    {
        if (!replacement.commit(document.toBytes()))
            failWrite(replacement.errorString());
    }
};

IniFile::IniFile(const QString &path)
    : d(std::make_unique<Private>())
{
    d->path = path;
    varn::hostfamily::FileReplacement::removeOrphans(path);
}

IniFile::~IniFile() = default;

QString IniFile::path() const
{
    return d->path;
}

QString IniFile::read(const QString &section, const QString &key) const
{
    bool inSection = false;
    // The loop's range refers to a member of the temporary document, which keeps that document
    // alive until the loop ends.
    for (const IniLine &line : d->load().lines) {
        // Set anew at each header, so a section that appears again later is searched too; the
        // first matching key wins.
        if (line.kind == IniLine::Section)
            inSection = line.name == section;
        else if (inSection && line.kind == IniLine::Entry && line.name == key)
            return line.value;
    }
    return QString();
}

void IniFile::write(const QString &section, const QString &key, const QString &value)
{
    // Locked from the read to the replacement, so that no other process
    // writes in between and has its change overwritten.
    varn::hostfamily::FileReplacement replacement(d->path);
    if (!replacement.lock())
        d->failWrite(replacement.errorString());
    IniDocument document = d->load();
    QList<IniLine> &lines = document.lines;
    const IniLine entry = IniLine::entry(key, value);

    // The key's line if it exists, else the place after the last entry of the
    // section's first occurrence, so comments above the next section stay there.
    qsizetype insertAt = -1;
    bool inSection = false;
    bool firstOccurrenceEnded = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const IniLine &line = lines.at(i);
        if (line.kind == IniLine::Section) {
            if (inSection)
                firstOccurrenceEnded = true;
            inSection = line.name == section;
            if (inSection && !firstOccurrenceEnded && insertAt < 0)
                insertAt = i + 1;
        } else if (inSection && line.kind == IniLine::Entry) {
            if (line.name == key) {
                // Copied first because line refers to the element that is overwritten next, and a
                // new entry has no line end of its own.
                const QByteArray end = line.end;
                lines[i] = entry;
                lines[i].end = end;
                d->save(document, replacement);
                return;
            }
            // With [A], x=1, a blank line and [B], writing y to A moves this from 1 to 2, so y
            // lands right under x and above the blank line. The loop still runs on, as a later [A]
            // may hold the key.
            if (!firstOccurrenceEnded)
                insertAt = i + 1;
        }
    }

    if (insertAt < 0) {
        // Sets the new section off with a blank line, unless the file is empty or already ends
        // with one.
        if (!lines.isEmpty() && !lines.last().text.trimmed().isEmpty())
            lines.append(IniLine());
        lines.append(IniLine::section(section));
        insertAt = lines.size();
    }
    lines.insert(insertAt, entry);
    d->save(document, replacement);
}

} // namespace varn::hostfamily
