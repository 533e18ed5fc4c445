// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOSTFAMILY_INIDOCUMENT_H
#define VARN_HOSTFAMILY_INIDOCUMENT_H

#include <QByteArray>
#include <QList>
#include <QString>

namespace varn::hostfamily {

// One line of an INI text, as written and as understood.
struct IniLine
{
    enum Kind { Other, Section, Entry };

    // A [section] line, a key=value line, or anything else (blank lines,
    // comments starting with ';' or '#', text without '=').
    static IniLine parse(const QString &text);
    static IniLine section(const QString &name);
    static IniLine entry(const QString &key, const QString &value);

    QString text;
    // The line's bytes as read, without its line end; a new line's are its
    // text in UTF-8.
    QByteArray bytes;
    // The line end as read, "\n" or "\r\n"; empty for a new line, which
    // takes the document's most common one, and for a last line without one.
    QByteArray end;
    Kind kind = Other;
    QString name; // section name or key
    QString value;
    // The value starts with '"' but is not one complete quoted text; value
    // then holds it as it stands.
    bool valueQuotingBroken = false;
    // The line's bytes are not UTF-8; text holds them with replacement
    // characters, bytes as they are.
    bool notUtf8 = false;
};

// The INI text of the host family's files: UTF-8 lines of [section] and
// key=value, with comment lines starting with ';' or '#'.
//
// A name or value that would not survive as plain text (blanks at either end,
// a leading '"', or any of = ; # [ ] and line breaks) is written in double
// quotes, with \\, \", \n and \r as the only escapes. Plain text is taken as it
// stands, blanks around it trimmed; there are no comments after a value, and
// ',' is an ordinary character.
//
// A document written back gives every line read byte for byte, in whatever
// encoding, with its own line end, and its UTF-8 byte order mark; a file that
// ended without a line end still does. New lines take the line end most
// lines of the file have ("\n" for a file without any).
struct IniDocument
{
    static IniDocument fromBytes(const QByteArray &bytes);
    QByteArray toBytes() const;

    QList<IniLine> lines;
    bool bom = false;
    QByteArray newLineEnd = "\n";
    // Whether the last line ends with a line end, as that of a file without
    // lines does.
    bool endsWithLineEnd = true;
};

} // namespace varn::hostfamily

#endif
