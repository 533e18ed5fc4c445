// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "SongFont.h"

#include "OwnedString.h"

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
    QFont font;
    font.setFamilies(ownedStrings({u"宋体", u"SimSun"}) + songFaces());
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
