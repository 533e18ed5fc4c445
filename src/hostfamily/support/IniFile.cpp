#include "IniFile.h"

#include "FileReplacement.h"
#include "core/Exception.h"

#include <QFile>
#include <QStringList>

using varn::platform::Exception;

namespace varn::hostfamily {

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");

struct Line
{
    enum Kind { Other, Section, Entry };
    QString text;
    Kind kind = Other;
    QString name; // section name or key
    QString value;
};

struct Document
{
    QList<Line> lines;
    bool bom = false;
    bool crlf = false;
};

bool needsQuotes(const QString &text)
{
    if (text.isEmpty())
        return false;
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
    QString quoted = QStringLiteral("\"");
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\': quoted += QStringLiteral("\\\\"); break;
        case u'"': quoted += QStringLiteral("\\\""); break;
        case u'\n': quoted += QStringLiteral("\\n"); break;
        case u'\r': quoted += QStringLiteral("\\r"); break;
        default: quoted += c;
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
        if (++i == text.size())
            return false;
        switch (text.at(i).unicode()) {
        case u'n': out += u'\n'; break;
        case u'r': out += u'\r'; break;
        default: out += text.at(i);
        }
    }
    return false;
}

// Plain text as it stands; a complete quoted text without its quotes.
QString decode(const QString &trimmed)
{
    if (trimmed.startsWith(u'"')) {
        qsizetype pos = 0;
        QString unquoted;
        if (takeQuoted(trimmed, pos, unquoted) && pos == trimmed.size())
            return unquoted;
    }
    return trimmed;
}

Line parseLine(const QString &text)
{
    Line line;
    line.text = text;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
        return line;
    if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
        line.kind = Line::Section;
        line.name = decode(trimmed.mid(1, trimmed.size() - 2).trimmed());
        return line;
    }
    qsizetype valueStart = -1;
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
        const qsizetype equals = trimmed.indexOf(u'=');
        if (equals < 0)
            return line;
        line.name = trimmed.left(equals).trimmed();
        valueStart = equals + 1;
    }
    line.kind = Line::Entry;
    line.value = decode(trimmed.mid(valueStart).trimmed());
    return line;
}

} // namespace

class IniFile::Private
{
public:
    QString path;

    Document load() const
    {
        Document document;
        QFile file(path);
        if (!file.exists())
            return document;
        if (!file.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Could not read the settings file \"%1\": %2").arg(path, file.errorString()));
        QByteArray bytes = file.readAll();
        if (bytes.startsWith(utf8Bom)) {
            document.bom = true;
            bytes.remove(0, utf8Bom.size());
        }
        document.crlf = bytes.contains("\r\n");
        QStringList texts = QString::fromUtf8(bytes).split(u'\n');
        if (texts.last().isEmpty())
            texts.removeLast();
        for (QString &text : texts) {
            if (text.endsWith(u'\r'))
                text.chop(1);
            document.lines.append(parseLine(text));
        }
        return document;
    }

    [[noreturn]] void failWrite(const QString &reason) const
    {
        throw Exception(QStringLiteral("Could not write the settings file \"%1\": %2").arg(path, reason));
    }

    void save(const Document &document, varn::hostfamily::FileReplacement &replacement) const
    {
        QByteArray bytes = document.bom ? utf8Bom : QByteArray();
        const QByteArray newline = document.crlf ? "\r\n" : "\n";
        for (const Line &line : document.lines)
            bytes += line.text.toUtf8() + newline;
        if (!replacement.commit(bytes))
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
    for (const Line &line : d->load().lines) {
        if (line.kind == Line::Section)
            inSection = line.name == section;
        else if (inSection && line.kind == Line::Entry && line.name == key)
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
    Document document = d->load();
    QList<Line> &lines = document.lines;
    const QString entryText = encode(key) + u'=' + encode(value);

    // The key's line if it exists, else the place after the last entry of the
    // section's first occurrence, so comments above the next section stay there.
    qsizetype insertAt = -1;
    bool inSection = false;
    bool firstOccurrenceEnded = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line &line = lines.at(i);
        if (line.kind == Line::Section) {
            if (inSection)
                firstOccurrenceEnded = true;
            inSection = line.name == section;
            if (inSection && !firstOccurrenceEnded && insertAt < 0)
                insertAt = i + 1;
        } else if (inSection && line.kind == Line::Entry) {
            if (line.name == key) {
                lines[i] = parseLine(entryText);
                d->save(document, replacement);
                return;
            }
            if (!firstOccurrenceEnded)
                insertAt = i + 1;
        }
    }

    if (insertAt < 0) {
        if (!lines.isEmpty() && !lines.last().text.trimmed().isEmpty())
            lines.append(parseLine(QString()));
        lines.append(parseLine(u'[' + encode(section) + u']'));
        insertAt = lines.size();
    }
    lines.insert(insertAt, parseLine(entryText));
    d->save(document, replacement);
}

} // namespace varn::hostfamily
