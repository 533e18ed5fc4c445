// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "IniDocument.h"

#include <QStringDecoder>

namespace varn::hostfamily {

namespace {

// Splits INI bytes into lines that keep both their original bytes and their parsed meaning, and
// joins them again. fromBytes() cuts and decodes each line and hands it to IniLine::parse(), which
// sorts it into section, entry or other. toBytes() writes the kept bytes, not the parsed fields,
// so changing a line's name or value alone has no effect on the output; a line is changed by
// replacing it with one from section() or entry(). encode() and decode() are the two directions of
// the quoting.
const QByteArray utf8Bom("\xEF\xBB\xBF");

bool needsQuotes(const QString &text)
{
    if (text.isEmpty())
        return false;
    // A quote matters only in front, where decode() would take it for the start of quoted text. A
    // backslash needs no quoting, because escapes are read only inside quotes.
    if (text.front().isSpace() || text.back().isSpace() || text.front() == u'"')
        return true;
    for (QChar c : text) {
        if (c == u'=' || c == u';' || c == u'#' || c == u'[' || c == u']' || c == u'\n' || c == u'\r')
            return true;
    }
    return false;
}

QString encode(const QString &text)
{
    if (!needsQuotes(text))
        return text;
    // For example, a;"b" becomes "a;\"b\"", and a line break becomes the two characters \n, so the
    // result stays on one line.
    QString quoted = QStringLiteral("\"");
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            quoted += QStringLiteral("\\\\");
            break;
        case u'"':
            quoted += QStringLiteral("\\\"");
            break;
        case u'\n':
            quoted += QStringLiteral("\\n");
            break;
        case u'\r':
            quoted += QStringLiteral("\\r");
            break;
        default:
            quoted += c;
        }
    }
    return quoted + u'"';
}

// Reads the quoted text starting at text[pos] == '"'; on success pos is just
// past the closing quote.
bool takeQuoted(const QString &text, qsizetype &pos, QString &out)
{
    out.clear();
    for (qsizetype i = pos + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"') {
            pos = i + 1;
            return true;
        }
        if (c != u'\\') {
            out += c;
            continue;
        }
        // A backslash as the last character has nothing to escape and leaves the text unclosed.
        if (++i == text.size())
            return false;
        switch (text.at(i).unicode()) {
        case u'n':
            out += u'\n';
            break;
        case u'r':
            out += u'\r';
            break;
        default:
            out += text.at(i);
        }
    }
    return false;
}

// Plain text as it stands; a complete quoted text without its quotes. broken
// tells a text that starts with '"' and is not one complete quoted text.
QString decode(const QString &trimmed, bool *broken = nullptr)
{
    if (trimmed.startsWith(u'"')) {
        qsizetype pos = 0;
        QString unquoted;
        // The closing quote must be the last character: "a" b is not one quoted text and comes
        // back whole, quotes included.
        if (takeQuoted(trimmed, pos, unquoted) && pos == trimmed.size())
            return unquoted;
        if (broken)
            *broken = true;
    }
    return trimmed;
}

} // namespace

IniLine IniLine::parse(const QString &text)
{
    IniLine line;
    line.text = text;
    line.bytes = text.toUtf8();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
        return line;
    // A line that starts with '[' but does not end with ']' goes on and may still be an entry if
    // it has a '='.
    if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
        line.kind = Section;
        line.name = decode(trimmed.mid(1, trimmed.size() - 2).trimmed());
        return line;
    }
    qsizetype valueStart = -1;
    // A quoted key is read to its closing quote first, since it may hold a '=' itself: "a=b"=c has
    // the key a=b and the value c.
    if (trimmed.startsWith(u'"')) {
        qsizetype pos = 0;
        if (!takeQuoted(trimmed, pos, line.name))
            return line;
        while (pos < trimmed.size() && trimmed.at(pos).isSpace())
            ++pos;
        if (pos == trimmed.size() || trimmed.at(pos) != u'=')
            return line;
        valueStart = pos + 1;
    } else {
        // The first '=' separates, so ConnectOptions=sslmode=require keeps sslmode=require as its
        // value.
        const qsizetype equals = trimmed.indexOf(u'=');
        if (equals < 0)
            return line;
        line.name = trimmed.left(equals).trimmed();
        valueStart = equals + 1;
    }
    line.kind = Entry;
    line.value = decode(trimmed.mid(valueStart).trimmed(), &line.valueQuotingBroken);
    return line;
}

IniLine IniLine::section(const QString &name)
{
    // Parsing the text just built fills the raw and the parsed fields from one source, so they
    // agree.
    return parse(u'[' + encode(name) + u']');
}

IniLine IniLine::entry(const QString &key, const QString &value)
{
    return parse(encode(key) + u'=' + encode(value));
}

IniDocument IniDocument::fromBytes(const QByteArray &bytes)
{
    IniDocument document;
    QByteArrayView rest(bytes);
    if (rest.startsWith(utf8Bom)) {
        document.bom = true;
        rest = rest.sliced(utf8Bom.size());
    }
    qsizetype crlfLines = 0;
    qsizetype lfLines = 0;
    QByteArray firstEnd;
    while (!rest.isEmpty()) {
        const qsizetype newline = rest.indexOf('\n');
        QByteArrayView bytesOfLine = newline < 0 ? rest : rest.first(newline);
        rest = newline < 0 ? QByteArrayView() : rest.sliced(newline + 1);
        QByteArray end;
        if (newline >= 0) {
            // The '\r' belongs to the line end, so the chop below takes one byte for "\r\n" and
            // none for "\n".
            end = bytesOfLine.endsWith('\r') ? QByteArray("\r\n") : QByteArray("\n");
            bytesOfLine.chop(end.size() - 1);
            ++(end.size() == 2 ? crlfLines : lfLines);
            if (firstEnd.isEmpty())
                firstEnd = end;
        }
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(bytesOfLine);
        IniLine line = IniLine::parse(text);
        // Asked only after the text has been built, because the decoding happens in that
        // conversion.
        line.notUtf8 = utf8.hasError();
        // Puts the original bytes back: parse() made them from the decoded text, which would lose
        // whatever was not UTF-8.
        line.bytes = bytesOfLine.toByteArray();
        line.end = end;
        document.endsWithLineEnd = !end.isEmpty();
        document.lines.append(line);
    }
    // On a tie, such as one line of each kind, the first line end in the file decides; without
    // any, the default stays.
    if (crlfLines != lfLines)
        document.newLineEnd = crlfLines > lfLines ? "\r\n" : "\n";
    else if (!firstEnd.isEmpty())
        document.newLineEnd = firstEnd;
    return document;
}

QByteArray IniDocument::toBytes() const
{
    QByteArray bytes = bom ? utf8Bom : QByteArray();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const IniLine &line = lines.at(i);
        bytes += line.bytes;
        // A last line read without an end gets one once another line follows it: a=1 with b=2
        // added gives a=1, a line end, then b=2 without one.
        if (i + 1 < lines.size() || endsWithLineEnd)
            bytes += line.end.isEmpty() ? newLineEnd : line.end;
    }
    return bytes;
}

} // namespace varn::hostfamily
