// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Any list of names in any room: what the check list draws for each name is
// one of its drawings (the whole name where it fits; else a beginning and an
// end of it around "…"; nothing where not even "…" fits), never wider than
// the room; and a name that has a drawing no other name of the list has is
// drawn differently from every other name. Equal names are drawn alike. The
// last is asked only of names whose characters are as wide wherever they
// stand (no marks, control characters or characters the face lacks): the
// elision measures a character at a time, and for the others only makes
// sure the text fits.
//
// An input is one byte for the font size, two for the room in pixels (little
// endian), then UTF-16 code units (little endian): the names, separated by
// line feeds. Any code units, so lone surrogates turn up as well.
//
//     fuzz_elision -max_total_time=600 scratch/ fuzz/checklist/corpus-elision/

#include "DistinctElision.h"
#include "PackedTexts.h"
#include "SongFont.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace varn::platform;

namespace {

const QString ellipsis = QStringLiteral("…");
constexpr int fontSizes[] = {9, 12, 15, 24};
constexpr qsizetype maxNames = 32;
// Looking for a drawing of its own measures every cut of a name: only for
// lists this short in all.
constexpr qsizetype searchedLength = 256;

bool cutsPair(const QString &name, qsizetype at)
{
    return at > 0 && at < name.size() && name[at - 1].isHighSurrogate() && name[at].isLowSurrogate();
}

// What a name may be drawn as, for one font and one room.
class Drawings
{
public:
    Drawings(const QFont &font, int room)
        : m_metrics(font)
        , m_room(room)
    {
    }

    bool fits(const QString &text) const { return m_metrics.horizontalAdvance(text) <= m_room; }

    bool isDrawingOf(const QString &text, const QString &name) const
    {
        if (fits(name))
            return text == name;
        if (!fits(ellipsis))
            return text.isEmpty();
        if (!fits(text))
            return false;
        for (qsizetype at = text.indexOf(ellipsis); at >= 0; at = text.indexOf(ellipsis, at + 1)) {
            const qsizetype endLength = text.size() - at - 1;
            if (at + endLength < name.size() && name.startsWith(QStringView(text).left(at))
                && name.endsWith(QStringView(text).right(endLength)) && !cutsPair(name, at)
                && !cutsPair(name, name.size() - endLength))
                return true;
        }
        return false;
    }

    // Drawings of the name: the whole name, or nothing, or for every
    // beginning that fits the longest end that fits beside it.
    QStringList of(const QString &name) const
    {
        if (fits(name))
            return {name};
        if (!fits(ellipsis))
            return {QString()};
        QStringList drawings;
        for (qsizetype k = 0; k < name.size(); ++k) {
            if (cutsPair(name, k))
                continue;
            const QString beginning = name.left(k) + ellipsis;
            if (!fits(beginning))
                break;
            QString longest = beginning;
            for (qsizetype s = 1; k + s < name.size(); ++s) {
                const QString drawing = beginning + name.right(s);
                if (!fits(drawing))
                    break;
                if (!cutsPair(name, name.size() - s))
                    longest = drawing;
            }
            drawings.append(longest);
        }
        return drawings;
    }

private:
    QFontMetricsF m_metrics;
    int m_room;
};

// Printable ASCII as it is, every other code unit as \uXXXX.
QByteArray escaped(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f && c != QLatin1Char('\\'))
            out += char(c.unicode());
        else
            out += QByteArray("\\u") + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
    }
    return out;
}

[[noreturn]] void fail(const char *what, const QStringList &names, qsizetype i, const QString &shown, int room)
{
    std::fprintf(stderr, "%s: name %lld of %lld, \"%s\", drawn as \"%s\" in %d pixels\n", what, static_cast<long long>(i + 1),
                 static_cast<long long>(names.size()), escaped(names[i]).constData(), escaped(shown).constData(), room);
    std::abort();
}

// Whether each character of the name is as wide wherever it stands: one the
// face has, and no mark, control or format character.
bool hasSteadyWidths(const QFontMetricsF &metrics, const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t codePoint = name[i].unicode();
        if (QChar::isHighSurrogate(codePoint) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(name[i], name[i + 1]);
            ++i;
        }
        switch (QChar::category(codePoint)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_NotAssigned:
            return false;
        default:
            if (!metrics.inFontUcs4(codePoint))
                return false;
        }
    }
    return true;
}

bool hasOwnDrawing(const Drawings &drawings, const QStringList &names, qsizetype i)
{
    const QStringList candidates = drawings.of(names[i]);
    for (const QString &candidate : candidates) {
        bool own = true;
        for (qsizetype j = 0; own && j < names.size(); ++j)
            own = names[j] == names[i] || !drawings.isDrawingOf(candidate, names[j]);
        if (own)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The offscreen platform, and a font setup that has only the Song face.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("FONTCONFIG_FILE", VARN_FUZZ_FONTS_CONF);
    // Not a line for every script the face has no OpenType tables for.
    static const QtMessageHandler qtHandler = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (!message.contains(QLatin1String("OpenType support missing for")))
                qtHandler(type, context, message);
        });
    static int argc = 1;
    static char name[] = "fuzz_elision";
    static char *argv[] = {name, nullptr};
    // Lives as long as the process: Qt's fonts are not to be torn down
    // while static objects go.
    new QGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const QFont font = songFont(fontSizes[data[0] % std::size(fontSizes)]);
    const int room = data[1] | data[2] << 8;
    const QString text(reinterpret_cast<const QChar *>(data + 3), qsizetype((size - 3) / sizeof(QChar)));
    const QStringList names = text.split(QLatin1Char('\n')).mid(0, maxNames);

    const PackedTexts items(names);
    DistinctElision elision(items, font, room);
    QStringList shown;
    for (qsizetype i = 0; i < names.size(); ++i)
        shown.append(elision.text(i));

    const Drawings drawings(font, room);
    const QFontMetricsF metrics(font);
    const bool searched = text.size() <= searchedLength;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!drawings.isDrawingOf(shown[i], names[i]))
            fail("not a drawing of the name within the room", names, i, shown[i], room);
        const bool own = searched && hasSteadyWidths(metrics, names[i]) && hasOwnDrawing(drawings, names, i);
        for (qsizetype j = 0; j < names.size(); ++j) {
            if (names[j] == names[i] && shown[j] != shown[i])
                fail("equal names drawn differently", names, i, shown[i], room);
            if (own && names[j] != names[i] && shown[j] == shown[i])
                fail("drawn like another name, though it can be told apart", names, i, shown[i], room);
        }
    }
    return 0;
}
