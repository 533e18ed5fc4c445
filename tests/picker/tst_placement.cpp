// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The picker's placement in the host's settings store: read on every show,
// written on every close, in a fixed order of keys.
#include "PickerFixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace Picker;

namespace {

const QString section = placementSection();
// Position matters: index i here goes with value i of a row, in the order left, top, width,
// height. The expected log of reads is built by walking this list too.
const QStringList keys = placementKeys();

} // namespace

// Values go into the recorder before the picker is shown, because the show is what reads them. The
// tests then compare the window's geometry with the row's and the recorder's log with the exact
// reads or writes expected.
class PlacementTest : public PickerTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void restoredOnShow_data();
    void restoredOnShow();
    void savedOnEveryClose_data();
    void savedOnEveryClose();
    void savedWhenModelessClosesAndReadOnEveryShow();
    void aPlaceReachingPastTheWorkAreaMovesIn_data();
    void aPlaceReachingPastTheWorkAreaMovesIn();
};

void PlacementTest::restoredOnShow_data()
{
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<QRect>("geometry");

    // An invalid variant stands for a key that is not stored; restoredOnShow() skips it, so the
    // picker falls back to its default for that key.
    const QVariant none;
    QTest::newRow("nothing stored") << QVariantList{none, none, none, none} << QRect(200, 150, 630, 433);
    QTest::newRow("all stored") << QVariantList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("700"),
                                                QStringLiteral("500")}
                                << QRect(10, 20, 700, 500);
    QTest::newRow("integers") << QVariantList{40, 50, 640, 480} << QRect(40, 50, 640, 480);
    // Only the unreadable value falls back: the width becomes the default 630.
    QTest::newRow("width not a number") << QVariantList{none, none, QStringLiteral("宽"), none} << QRect(200, 150, 630, 433);
    // The blank makes the value unreadable, so the width is 630 and not 700.
    QTest::newRow("width with a blank") << QVariantList{none, none, QStringLiteral(" 700"), none} << QRect(200, 150, 630, 433);
    // 100 is a readable number, so the default does not step in; the width is raised to the
    // minimum of 150 instead.
    QTest::newRow("width below the minimum") << QVariantList{none, none, QStringLiteral("100"), none} << QRect(200, 150, 150, 433);
    // Negative numbers are readable too: -50,-8 is moved to 0,0 rather than replaced by the
    // default 200,150.
    QTest::newRow("negative position, past the screen's edge")
        << QVariantList{QStringLiteral("-50"), QStringLiteral("-8"), none, none} << QRect(0, 0, 630, 433);
    // Exponent notation is not accepted: the height is the default 433, not 1000.
    QTest::newRow("height not a number") << QVariantList{none, none, none, QStringLiteral("1e3")} << QRect(200, 150, 630, 433);
}

void PlacementTest::restoredOnShow()
{
    QFETCH(QVariantList, stored);
    QFETCH(QRect, geometry);

    for (int i = 0; i < 4; ++i) {
        if (stored.at(i).isValid())
            recorder()->setIniValue(section, keys.at(i), stored.at(i));
    }
    // Mode 0 shows the picker modeless, so the call returns with the window still open and its
    // geometry can be checked here.
    TargetEdit target(0);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    QCOMPARE(window()->geometry(), geometry);

    QStringList reads;
    for (const QString &key : keys)
        reads.append(QStringLiteral("Varn.Common.IniInfo(%1,%2)").arg(section, key));
    QCOMPARE(recorder()->log(QStringLiteral("Varn.Common.IniInfo")), reads);
    // The placement is read before the list is loaded.
    const QStringList log = recorder()->log();
    const QString query = recorder()->log(QStringLiteral("Varn.DataCtrl.OpenSQL")).value(0);
    QVERIFY(!query.isEmpty());
    // indexOf() gives -1 for a missing entry, which would pass as "earlier"; the comparison of the
    // reads above has already shown that the last read is in the log.
    QVERIFY(log.indexOf(reads.last()) < log.indexOf(query));
}

void PlacementTest::savedOnEveryClose_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("OK") << QStringLiteral("ok");
    QTest::newRow("Cancel") << QStringLiteral("cancel");
    QTest::newRow("Escape") << QStringLiteral("escape");
    QTest::newRow("Enter") << QStringLiteral("enter");
    QTest::newRow("title bar close") << QStringLiteral("close");
}

void PlacementTest::savedOnEveryClose()
{
    QFETCH(QString, how);

    TargetEdit target(1);
    // Differs from the default placement in all four values, so saving the default could not pass.
    const QRect moved(77, 88, 640, 450);
    // Mode 1 is modal, so the closing action has to run from this callback while the picker is
    // open. The answer is true for Cancel, Escape and the title bar as well as for OK.
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        window()->setGeometry(moved);
        // Escape and Enter are sent to the list, not to the window, so those rows need a key
        // pressed in the list to close the picker.
        QWidget *list = Picker::list().widget();
        if (how == QLatin1String("ok"))
            QTest::mouseClick(button("btnSure"), Qt::LeftButton);
        else if (how == QLatin1String("cancel"))
            QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(list, Qt::Key_Escape);
        else if (how == QLatin1String("enter"))
            QTest::keyClick(list, Qt::Key_Return);
        else
            window()->close();
    }));
    QCOMPARE(recorder()->log(QStringLiteral("Varn.Common.setIniInfo")), placementWrites(moved));
    // Closing hides the window but does not destroy it.
    QVERIFY(window());
    QVERIFY(!window()->isVisible());
}

void PlacementTest::savedWhenModelessClosesAndReadOnEveryShow()
{
    TargetEdit target(0);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    const QRect moved(5, 6, 700, 400);
    window()->setGeometry(moved);
    window()->close();
    QVERIFY(!window()->isVisible());
    QCOMPARE(recorder()->log(QStringLiteral("Varn.Common.setIniInfo")), placementWrites(moved));

    // The next show reads what the close wrote.
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    // Two shows of four keys each; the log runs on across both, and a placement remembered from
    // the first show would leave it at 4.
    QCOMPARE(recorder()->log(QStringLiteral("Varn.Common.IniInfo")).size(), 8);
    QCOMPARE(window()->geometry(), moved);
}

void PlacementTest::aPlaceReachingPastTheWorkAreaMovesIn_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("shown");

    // This test runs once on a screen of 1024 x 768 and once with screens
    // around it: 1280 x 1024 to its right, to its left and above it.
    const QList<QScreen *> screens = QGuiApplication::screens();
    // The expected places depend on the screen layout, so the number of screens picks the set of
    // rows.
    if (screens.size() == 1) {
        QCOMPARE(screens.first()->availableGeometry(), QRect(0, 0, 1024, 768));
        QTest::newRow("inside") << QRect(100, 100, 630, 433) << QRect(100, 100, 630, 433);
        // 394 + 630 = 1024 and 335 + 433 = 768: touching the edges still counts as inside, so
        // nothing moves.
        QTest::newRow("at the bottom right corner") << QRect(394, 335, 630, 433) << QRect(394, 335, 630, 433);
        QTest::newRow("negative position, past the left and top edges") << QRect(-40, -25, 630, 433) << QRect(0, 0, 630, 433);
        // The right end would be at 974 + 630 = 1604, 580 too far, so the left edge goes to 974 -
        // 580 = 394.
        QTest::newRow("50 px shown at the right") << QRect(974, 100, 630, 433) << QRect(394, 100, 630, 433);
        QTest::newRow("past the bottom edge") << QRect(100, 718, 630, 433) << QRect(100, 335, 630, 433);
        QTest::newRow("far right and below") << QRect(5000, 5000, 630, 433) << QRect(394, 335, 630, 433);
        QTest::newRow("far left and above") << QRect(-5000, -5000, 630, 433) << QRect(0, 0, 630, 433);
        QTest::newRow("where a second screen was") << QRect(1300, 200, 700, 500) << QRect(324, 200, 700, 500);
        // The one case here where the size changes: the height is capped to 768, which leaves 0 as
        // the only possible top.
        QTest::newRow("below, and taller than the screen") << QRect(10, 2000, 630, 2000) << QRect(10, 0, 630, 768);
    } else {
        QCOMPARE(screens.size(), 4);
        QCOMPARE(screens.first()->availableGeometry(), QRect(0, 0, 1024, 768));
        QTest::newRow("on the screen to the right") << QRect(1300, 300, 630, 433) << QRect(1300, 300, 630, 433);
        // Of the 630 columns, 224 (800 to 1023) lie on the first screen and 406 on the right one,
        // so the window moves right to that screen's left edge at 1024.
        QTest::newRow("across two screens: onto the one showing most") << QRect(800, 100, 630, 433) << QRect(1024, 100, 630, 433);
        // No screen shows this place; it goes to the screen it lies below, at 1024 - 433 = 591.
        QTest::newRow("below the screen to the right") << QRect(1300, 5000, 630, 433) << QRect(1300, 591, 630, 433);
        // The right screen ends at 1024 + 1280 = 2304, and 2304 - 630 = 1674.
        QTest::newRow("right of the screen to the right") << QRect(9000, 100, 630, 433) << QRect(1674, 100, 630, 433);
        QTest::newRow("on the screen to the left: negative, as stored")
            << QRect(-1000, 100, 630, 433) << QRect(-1000, 100, 630, 433);
        QTest::newRow("on the screen above: negative, as stored") << QRect(100, -900, 630, 433) << QRect(100, -900, 630, 433);
        QTest::newRow("past the left edge of the screen to the left") << QRect(-3000, 100, 630, 433) << QRect(-1280, 100, 630, 433);
        QTest::newRow("past the top edge of the screen above") << QRect(100, -1100, 630, 433) << QRect(100, -1024, 630, 433);
    }
}

// A stored place that lies wholly in the work area of the screen that shows
// most of it is applied as stored, negative coordinates included; one that
// reaches past its edges keeps its size and moves in just as far as it
// takes, so the title bar and the buttons always show.
void PlacementTest::aPlaceReachingPastTheWorkAreaMovesIn()
{
    QFETCH(QRect, stored);
    QFETCH(QRect, shown);

    // Same order as the keys, since the loop pairs them by index.
    const int values[] = {stored.left(), stored.top(), stored.width(), stored.height()};
    for (int i = 0; i < 4; ++i)
        recorder()->setIniValue(section, keys.at(i), QString::number(values[i]));
    TargetEdit target(1);
    // Compared only after pick() returns: a failing QCOMPARE inside the callback would leave it
    // before the click that closes the modal picker.
    QRect during;
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        during = window()->geometry();
        QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
    }));
    QCOMPARE(during, shown);
    // What the window had is what is saved.
    QCOMPARE(recorder()->log(QStringLiteral("Varn.Common.setIniInfo")), placementWrites(shown));
}

QTEST_MAIN(PlacementTest)
#include "tst_placement.moc"
