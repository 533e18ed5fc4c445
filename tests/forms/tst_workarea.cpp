// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// A window fitted into a work area, in device-independent pixels and in the
// window system's: at a scale Qt rounds a window's position and size each by
// itself, and the work area it reports from the desktop's, so a window
// inside the reported area can reach a device pixel past the desktop's. The
// rows at a scale name the desktop's work area in device pixels, and the
// area Qt reports for it (QHighDpi::fromNative: each value times 1/scale,
// rounded).
#include "WorkArea.h"

#include <QTest>

using varn::platform::WorkArea;

class TestWorkArea : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fitted_data();
    void fitted();
};

void TestWorkArea::fitted_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("expected");

    const QSize none(0, 0);
    // 1920 x 1080 above a 40-pixel panel, unscaled.
    const QRect hd(0, 0, 1920, 1040);
    QTest::newRow("inside: as it is") << hd << QPoint() << 1.0 << QRect(100, 100, 700, 500) << none << QRect(100, 100, 700, 500);
    QTest::newRow("at every edge: as it is") << hd << QPoint() << 1.0 << hd << none << hd;
    QTest::newRow("past the left edge") << hd << QPoint() << 1.0 << QRect(-40, 100, 700, 500) << none << QRect(0, 100, 700, 500);
    QTest::newRow("past the top edge") << hd << QPoint() << 1.0 << QRect(100, -25, 700, 500) << none << QRect(100, 0, 700, 500);
    QTest::newRow("past the right edge") << hd << QPoint() << 1.0 << QRect(1500, 100, 700, 500) << none
                                         << QRect(1220, 100, 700, 500);
    QTest::newRow("over the panel") << hd << QPoint() << 1.0 << QRect(100, 800, 700, 500) << none << QRect(100, 540, 700, 500);
    QTest::newRow("far away") << hd << QPoint() << 1.0 << QRect(5000, -5000, 630, 433) << none << QRect(1290, 0, 630, 433);
    QTest::newRow("larger: capped") << hd << QPoint() << 1.0 << QRect(376, 282, 3000, 2000) << none << hd;
    QTest::newRow("higher: capped, moved") << hd << QPoint() << 1.0 << QRect(1800, 50, 700, 2000) << none
                                           << QRect(1220, 0, 700, 1040);
    QTest::newRow("the minimum wins, from the top left")
        << QRect(0, 0, 800, 100) << QPoint() << 1.0 << QRect(50, 50, 630, 433) << QSize(150, 149) << QRect(50, 0, 630, 149);
    // A screen left of the primary has negative coordinates.
    const QRect leftScreen(-1280, 0, 1280, 1024);
    QTest::newRow("negative, inside: as it is")
        << leftScreen << QPoint(-1280, 0) << 1.0 << QRect(-1000, 100, 700, 500) << none << QRect(-1000, 100, 700, 500);
    QTest::newRow("negative, past its left edge")
        << leftScreen << QPoint(-1280, 0) << 1.0 << QRect(-1300, 100, 700, 500) << none << QRect(-1280, 100, 700, 500);

    // 1920 x 1040 device pixels at 1.25 are 1536 x 832, which map back
    // exactly. The picker's default there, moved up to the panel as the
    // rectangles go, would end at device row 228 + 813 = 1041.
    QTest::newRow("1.25: a window's own rounding")
        << QRect(0, 0, 1536, 832) << QPoint() << 1.25 << QRect(300, 225, 945, 650) << none << QRect(300, 181, 945, 650);
    QTest::newRow("1.25: inside: as it is") << QRect(0, 0, 1536, 832) << QPoint() << 1.25 << QRect(300, 180, 945, 650) << none
                                            << QRect(300, 180, 945, 650);
    // 1366 x 728 at 1.25: 1093 x 582, where 582 comes from 727 or 728 rows,
    // 1093 from 1366 columns alone.
    QTest::newRow("1.25: larger, a row in doubt")
        << QRect(0, 0, 1093, 582) << QPoint() << 1.25 << QRect(0, 0, 3000, 2000) << none << QRect(0, 0, 1093, 581);
    // 1366 x 728 at 1.5: 911 x 485, and 911 x 1.5 would be 1367 columns.
    QTest::newRow("1.5: past the right edge")
        << QRect(0, 0, 911, 485) << QPoint() << 1.5 << QRect(500, 20, 630, 433) << none << QRect(280, 20, 630, 433);
    // 1920 x 1040 at 1.5: 1280 x 693, from 1039 or 1040 rows.
    QTest::newRow("1.5: above the panel") << QRect(0, 0, 1280, 693) << QPoint() << 1.5 << QRect(250, 188, 788, 541) << none
                                          << QRect(250, 151, 788, 541);
    // A 48-pixel panel at the left of 1366 x 768 at 1.75: the area starts at
    // 27, from device column 47 or 48.
    QTest::newRow("1.75: past a panel at the left")
        << QRect(27, 0, 753, 439) << QPoint() << 1.75 << QRect(0, 100, 400, 300) << none << QRect(28, 100, 400, 300);
    // 1920 x 1040 at 2: 960 x 520, from 1919 or 1920 columns, 1039 or 1040 rows.
    QTest::newRow("2: inside: as it is") << QRect(0, 0, 960, 520) << QPoint() << 2.0 << QRect(100, 100, 700, 400) << none
                                         << QRect(100, 100, 700, 400);
    QTest::newRow("2: larger, the last device pixels in doubt")
        << QRect(0, 0, 960, 520) << QPoint() << 2.0 << QRect(-5, -5, 3000, 2000) << none << QRect(0, 0, 959, 519);
    // A second screen at 1280: Qt scales a position from the screen's origin.
    QTest::newRow("1.5: a second screen, from its origin") << QRect(1280, 0, 1280, 693) << QPoint(1280, 0) << 1.5
                                                           << QRect(2000, 100, 700, 500) << none << QRect(1860, 100, 700, 500);
}

void TestWorkArea::fitted()
{
    QFETCH(QRect, area);
    QFETCH(QPoint, origin);
    QFETCH(qreal, scale);
    QFETCH(QRect, window);
    QFETCH(QSize, minimum);
    QFETCH(QRect, expected);

    const WorkArea workArea(area, origin, scale);
    QCOMPARE(workArea.rect(), area);
    QCOMPARE(workArea.fitted(window, minimum), expected);
}

QTEST_MAIN(TestWorkArea)
#include "tst_workarea.moc"
