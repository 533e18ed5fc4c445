// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The host's own font: Song at 12 pixels, shown in a Song face that Linux
// has, without a substitution for the whole process.
#include "HostFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

using namespace varn::hostfamily;

namespace {

const QStringList songFaces{QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW"),
                            QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")};

} // namespace

class TestHostFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void songAtTwelvePixels();
    void chineseShowsInASongFace();
};

void TestHostFont::songAtTwelvePixels()
{
    const QFont font = hostFont();
    QCOMPARE(font.families().value(0), QStringLiteral("宋体"));
    QCOMPARE(font.pixelSize(), 12);
    QVERIFY(QFont::substitutes(QStringLiteral("宋体")).isEmpty());
}

// Needs one of the faces installed (Debian's fonts-arphic-uming).
void TestHostFont::chineseShowsInASongFace()
{
    const QStringList installed = QFontDatabase::families();
    if (std::none_of(songFaces.cbegin(), songFaces.cend(), [&](const QString &face) { return installed.contains(face); }))
        QSKIP("No Song face is installed (fonts-arphic-uming)");

    QApplication::setFont(hostFont());
    QLabel label(QStringLiteral("选择检查项目"));
    const QString shown = QFontInfo(label.font()).family();
    QVERIFY2(songFaces.contains(shown), qPrintable(shown));
    QCOMPARE(QFontInfo(label.font()).pixelSize(), 12);
    QVERIFY(QFont::substitutes(QStringLiteral("宋体")).isEmpty());
}

QTEST_MAIN(TestHostFont)
#include "tst_hostfont.moc"
