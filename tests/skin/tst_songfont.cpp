// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "SongFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

using namespace varn::platform;

namespace {

// Qt keeps substitute names in lower case.
QStringList songFaces()
{
    return {QStringLiteral("ar pl uming cn"), QStringLiteral("ar pl uming tw"), QStringLiteral("noto serif cjk sc"),
            QStringLiteral("noto sans cjk sc")};
}

} // namespace

class TestSongFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void substitutesSongFaces_data();
    void substitutesSongFaces();
    void installingTwiceChangesNothing();
    void songTextRendersWithASongFace();
    void songFontNamesOnlyInstalledFaces();
};

void TestSongFont::substitutesSongFaces_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("Chinese name") << QStringLiteral("宋体");
    QTest::newRow("Latin name") << QStringLiteral("SimSun");
    QTest::newRow("Latin name, other case") << QStringLiteral("simsun");
}

void TestSongFont::substitutesSongFaces()
{
    QFETCH(QString, family);
    installSongFontSubstitutes();
    QCOMPARE(QFont::substitutes(family), songFaces());
}

void TestSongFont::installingTwiceChangesNothing()
{
    installSongFontSubstitutes();
    installSongFontSubstitutes();
    QCOMPARE(QFont::substitutes(QStringLiteral("宋体")), songFaces());
    QCOMPARE(QFont::substitutes(QStringLiteral("SimSun")), songFaces());
}

// "宋体" must end up on a Song face rather than on a Latin default; that
// needs one of the faces installed (Debian's fonts-arphic-uming).
void TestSongFont::songTextRendersWithASongFace()
{
    const QStringList installed = QFontDatabase::families();
    const bool anyInstalled = std::any_of(installed.cbegin(), installed.cend(),
                                          [](const QString &family) { return songFaces().contains(family.toLower()); });
    if (!anyInstalled)
        QSKIP("No Song face is installed (fonts-arphic-uming)");

    installSongFontSubstitutes();
    QFont song(QStringLiteral("宋体"));
    song.setPixelSize(15);
    const QString resolved = QFontInfo(song).family();
    QVERIFY2(songFaces().contains(resolved.toLower()), qPrintable(resolved));
}

// The picker's font names no face the machine lacks, so that Qt never
// searches for a stand-in of one; it renders with the first it names.
void TestSongFont::songFontNamesOnlyInstalledFaces()
{
    const QStringList installed = QFontDatabase::families();
    const bool anyInstalled = std::any_of(installed.cbegin(), installed.cend(),
                                          [](const QString &family) { return songFaces().contains(family.toLower()); });
    if (!anyInstalled)
        QSKIP("No Song face is installed (fonts-arphic-uming)");

    const QFont font = songFont(15);
    QCOMPARE(font.pixelSize(), 15);
    QVERIFY(!font.families().isEmpty());
    for (const QString &family : font.families())
        QVERIFY2(installed.contains(family, Qt::CaseInsensitive), qPrintable(family));
    QCOMPARE(QFontInfo(font).family().toLower(), font.families().constFirst().toLower());
}

QTEST_MAIN(TestSongFont)
#include "tst_songfont.moc"
