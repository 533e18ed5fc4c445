// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Where the picker's window goes for what the settings store holds, on
// screens whose work area is smaller than the screen: panels and task bars
// at every side, several screen sizes, one screen and several. Qt's offscreen
// platform always reports a work area as large as its screen, so the rule
// is driven here with the work areas themselves; tst_placement_x11 drives
// the whole picker on an X server that advertises them.
#include "WindowPlacement.h"

#include <QTest>

using namespace varn::picker;
using varn::platform::WorkArea;

namespace {

// What the store holds for FormLeft, FormTop, FormWidth and FormHeight; a
// null string for a key that is absent.
using StoredTexts = QStringList;

const QString absent;
const QSize minimumSize(150, 149);

StoredTexts textsOf(const QRect &r)
{
    return {QString::number(r.left()), QString::number(r.top()), QString::number(r.width()), QString::number(r.height())};
}

} // namespace

class WindowPlacementTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fromStored_data();
    void fromStored();
    void placed_data();
    void placed();
};

void WindowPlacementTest::fromStored_data()
{
    QTest::addColumn<StoredTexts>("texts");
    QTest::addColumn<QList<int>>("values"); // -1 for none; no row stores -1

    QTest::newRow("integers") << StoredTexts{"10", "-20", "+700", "0"} << QList<int>{10, -20, 700, 0};
    QTest::newRow("nothing") << StoredTexts{absent, absent, absent, absent} << QList<int>{-1, -1, -1, -1};
    QTest::newRow("not integers") << StoredTexts{" 7", "1e3", "宽", "0x10"} << QList<int>{-1, -1, -1, -1};
    QTest::newRow("beyond 32 bits") << StoredTexts{"2147483648", "0", "0", "0"} << QList<int>{-1, 0, 0, 0};
    QTest::newRow("beyond what a window system reaches")
        << StoredTexts{"2147483647", "-2147483648", "16777216", "-16777216"}
        << QList<int>{QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX};
}

void WindowPlacementTest::fromStored()
{
    QFETCH(StoredTexts, texts);
    QFETCH(QList<int>, values);

    const WindowPlacement::Stored stored = WindowPlacement::fromStored({texts.at(0), texts.at(1), texts.at(2), texts.at(3)});
    for (const WindowPlacement::Key key : WindowPlacement::keys)
        QCOMPARE(stored[key].value_or(-1), values.at(key));
}

void WindowPlacementTest::placed_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QList<QRect>>("workAreas");
    QTest::addColumn<StoredTexts>("texts");
    QTest::addColumn<QRect>("expected");

    const StoredTexts nothing{absent, absent, absent, absent};

    // Nothing stored: the scaled defaults where they fit, moved up or
    // aside just as far as it takes, capped where the work area is smaller.
    const QSize hd(1920, 1080);
    QTest::newRow("1920, no panel") << hd << 188 << QList<QRect>{{0, 0, 1920, 1080}} << nothing << QRect(376, 266, 1184, 814);
    QTest::newRow("1920, panel below") << hd << 188 << QList<QRect>{{0, 0, 1920, 1040}} << nothing << QRect(376, 226, 1184, 814);
    QTest::newRow("1920, panel above") << hd << 188 << QList<QRect>{{0, 30, 1920, 1050}} << nothing << QRect(376, 266, 1184, 814);
    QTest::newRow("1920, panel left") << hd << 188 << QList<QRect>{{60, 0, 1860, 1080}} << nothing << QRect(376, 266, 1184, 814);
    QTest::newRow("1920, wide panel left") << hd << 188 << QList<QRect>{{800, 0, 1120, 1040}} << nothing
                                           << QRect(800, 226, 1120, 814);
    QTest::newRow("1920, panel right") << hd << 188 << QList<QRect>{{0, 0, 1872, 1080}} << nothing << QRect(376, 266, 1184, 814);
    const QSize wxga(1366, 768);
    QTest::newRow("1366, panel below") << wxga << 133 << QList<QRect>{{0, 0, 1366, 728}} << nothing << QRect(266, 152, 838, 576);
    QTest::newRow("1366, panel above") << wxga << 133 << QList<QRect>{{0, 32, 1366, 736}} << nothing << QRect(266, 192, 838, 576);
    QTest::newRow("1366, panel left") << wxga << 133 << QList<QRect>{{48, 0, 1318, 768}} << nothing << QRect(266, 192, 838, 576);
    QTest::newRow("1600, panel below") << QSize(1600, 900) << 156 << QList<QRect>{{0, 0, 1600, 860}} << nothing
                                       << QRect(312, 185, 983, 675);
    QTest::newRow("2560, panel below") << QSize(2560, 1440) << 250 << QList<QRect>{{0, 0, 2560, 1400}} << nothing
                                       << QRect(500, 317, 1575, 1083);
    QTest::newRow("1024, panel below: the defaults fit")
        << QSize(1024, 768) << 100 << QList<QRect>{{0, 0, 1024, 728}} << nothing << QRect(200, 150, 630, 433);
    QTest::newRow("800, a work area lower than the window")
        << QSize(800, 600) << 78 << QList<QRect>{{0, 0, 800, 300}} << nothing << QRect(156, 0, 491, 300);

    QTest::newRow("1920, no panel, stored larger than the screen")
        << hd << 188 << QList<QRect>{{0, 0, 1920, 1080}} << textsOf({376, 282, 3000, 2000}) << QRect(0, 0, 1920, 1080);

    // Stored, under a panel below a 1920 x 1080 screen.
    const QList<QRect> panelBelow{{0, 0, 1920, 1040}};
    QTest::newRow("stored larger than the work area")
        << hd << 188 << panelBelow << textsOf({376, 282, 3000, 2000}) << QRect(0, 0, 1920, 1040);
    QTest::newRow("stored higher than the work area")
        << hd << 188 << panelBelow << textsOf({1800, 50, 700, 2000}) << QRect(1220, 0, 700, 1040);
    QTest::newRow("stored larger than the desktop")
        << hd << 188 << panelBelow << textsOf({5, 5, 100000, 100000}) << QRect(0, 0, 1920, 1040);
    QTest::newRow("stored, fits") << hd << 188 << panelBelow << textsOf({100, 100, 700, 500}) << QRect(100, 100, 700, 500);
    // A stored place that reaches past an edge keeps its size and moves in
    // just as far as it takes, whatever edge it is.
    QTest::newRow("stored, fits, reaches under the panel")
        << hd << 188 << panelBelow << textsOf({100, 800, 700, 500}) << QRect(100, 540, 700, 500);
    QTest::newRow("stored, fits, partly off the screen")
        << hd << 188 << panelBelow << textsOf({-40, -25, 630, 433}) << QRect(0, 0, 630, 433);
    QTest::newRow("stored, fits, past the right edge")
        << hd << 188 << panelBelow << textsOf({1500, 100, 630, 433}) << QRect(1290, 100, 630, 433);
    QTest::newRow("stored where no screen shows it")
        << hd << 188 << panelBelow << textsOf({5000, 5000, 630, 433}) << QRect(1290, 607, 630, 433);
    QTest::newRow("stored wholly under the panel")
        << hd << 188 << panelBelow << textsOf({100, 1045, 630, 433}) << QRect(100, 607, 630, 433);
    QTest::newRow("stored width below the minimum")
        << hd << 188 << panelBelow << textsOf({10, 20, 100, 400}) << QRect(10, 20, 150, 400);
    QTest::newRow("stored height below the minimum")
        << hd << 188 << panelBelow << textsOf({10, 20, 700, 0}) << QRect(10, 20, 700, minimumSize.height());
    QTest::newRow("a work area lower than the minimum")
        << hd << 188 << QList<QRect>{{0, 0, 1920, 100}} << textsOf({10, 20, 700, 500}) << QRect(10, 0, 700, minimumSize.height());
    // Some keys stored: a stored position stays while the size fits, a
    // default one moves, a default size is capped as a stored one is.
    QTest::newRow("stored position, default size")
        << hd << 188 << panelBelow << StoredTexts{"-50", "-8", absent, absent} << QRect(0, 0, 1184, 814);
    QTest::newRow("stored position inside, default size")
        << hd << 188 << panelBelow << StoredTexts{"50", "8", absent, absent} << QRect(50, 8, 1184, 814);
    QTest::newRow("stored size, default position")
        << hd << 188 << panelBelow << StoredTexts{absent, absent, "1500", "900"} << QRect(376, 140, 1500, 900);
    QTest::newRow("stored width larger, default position")
        << hd << 188 << panelBelow << StoredTexts{absent, absent, "3000", "600"} << QRect(0, 282, 1920, 600);
    QTest::newRow("stored width not a number")
        << hd << 188 << panelBelow << StoredTexts{"10", "20", "宽", "500"} << QRect(10, 20, 1184, 500);

    // Two screens: a 1920 x 1080 one with a panel below, a 1280 x 1024 one to its right.
    const QList<QRect> twoScreens{{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
    QTest::newRow("two screens, stored on the second, fits")
        << hd << 188 << twoScreens << textsOf({2100, 100, 700, 500}) << QRect(2100, 100, 700, 500);
    QTest::newRow("two screens, stored across both, mostly the first")
        << hd << 188 << twoScreens << textsOf({1500, 100, 700, 500}) << QRect(1220, 100, 700, 500);
    QTest::newRow("two screens, stored across both, mostly the second")
        << hd << 188 << twoScreens << textsOf({1800, 100, 700, 500}) << QRect(1920, 100, 700, 500);
    QTest::newRow("two screens, larger than the screen it is mostly on")
        << hd << 188 << twoScreens << textsOf({2000, 100, 3000, 2000}) << QRect(1920, 0, 1280, 1024);
    QTest::newRow("two screens, below the second")
        << hd << 188 << twoScreens << textsOf({2500, 5000, 700, 500}) << QRect(2500, 524, 700, 500);

    // Screens left of and above the primary have negative coordinates: a
    // place on them is applied as stored while it lies in their work area.
    const QList<QRect> leftAndAbove{{0, 0, 1920, 1040}, {-1280, 0, 1280, 1024}, {0, -1024, 1280, 1024}};
    QTest::newRow("a screen to the left, stored on it")
        << hd << 188 << leftAndAbove << textsOf({-1000, 100, 700, 500}) << QRect(-1000, 100, 700, 500);
    QTest::newRow("a screen above, stored on it")
        << hd << 188 << leftAndAbove << textsOf({100, -900, 700, 500}) << QRect(100, -900, 700, 500);
    QTest::newRow("a screen to the left, stored past its left edge")
        << hd << 188 << leftAndAbove << textsOf({-1300, 100, 700, 500}) << QRect(-1280, 100, 700, 500);
}

void WindowPlacementTest::placed()
{
    QFETCH(QSize, screen);
    QFETCH(int, percent);
    QFETCH(QList<QRect>, workAreas);
    QFETCH(StoredTexts, texts);
    QFETCH(QRect, expected);

    const WindowPlacement::Stored stored = WindowPlacement::fromStored({texts.at(0), texts.at(1), texts.at(2), texts.at(3)});
    QList<WorkArea> areas;
    for (const QRect &area : workAreas)
        areas.append(WorkArea(area));
    const QRect window = WindowPlacement::placed(stored, WindowPlacement::scaledDefault(percent), minimumSize, screen, areas);
    QCOMPARE(window, expected);
}

QTEST_MAIN(WindowPlacementTest)
#include "tst_windowplacement.moc"
