// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "SongFont.h"

#include "OwnedString.h"

#include <QFontDatabase>
#include <QStringList>

namespace varn::platform {

namespace {

// Serif (Song) faces first; the sans face is the last resort that most
// desktops have.
QStringList songFaces()
{
    return ownedStrings({u"AR PL UMing CN", u"AR PL UMing TW", u"Noto Serif CJK SC", u"Noto Sans CJK SC"});
}

} // namespace

QFont songFont(int pixelSize)
{
    // Named in order, but only the faces this machine has: each face that
    // is named and missing costs Qt a search of every font for a stand-in,
    // on top of the one search for the fallbacks of the face it finds.
    const QStringList named = ownedStrings({u"宋体", u"SimSun"}) + songFaces();
    const QStringList installed = QFontDatabase::families();
    QStringList present;
    for (const QString &face : named) {
        if (installed.contains(face, Qt::CaseInsensitive))
            present.append(face);
    }
    QFont font;
    font.setFamilies(present.isEmpty() ? named : present);
    font.setPixelSize(pixelSize);
    return font;
}

void installSongFontSubstitutes()
{
    // Qt skips a substitute that is already in the list.
    const QStringList faces = songFaces();
    QFont::insertSubstitutions(ownedString(u"宋体"), faces);
    QFont::insertSubstitutions(ownedString(u"SimSun"), faces);
}

} // namespace varn::platform
