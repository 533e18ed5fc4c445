#include "skin/SongFont.h"

#include <QFont>
#include <QStringList>

namespace varn::platform {

void installSongFontSubstitutes()
{
    // Serif (Song) faces first; the sans face is the last resort that most
    // desktops have. Qt skips a substitute that is already in the list.
    const QStringList songFaces{QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
                                QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), songFaces);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), songFaces);
}

} // namespace varn::platform
