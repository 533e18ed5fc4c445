// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The picker's window is never lower than what keeps its title bar, three
// rows of its list and both buttons, none over another: whatever height was
// stored (and then that height is written back), where the work area is
// lower than the defaults, and whatever the user drags its border to. Run
// once per screen, among them one lower than that minimum and one at a Qt
// scale factor.
#include "PickerFixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace Picker;

namespace {

const QString section = placementSection();
const QStringList keys = placementKeys();

// More names than three rows of four columns hold, so the scroll bar shows.
QStringList manyNames()
{
    QStringList names;
    for (int i = 1; i <= 60; ++i)
        names.append(QStringLiteral("检查项目%1").arg(i));
    return names;
}

QRect inWindow(const QWidget *widget)
{
    return QRect(widget->mapTo(window(), QPoint(0, 0)), widget->size());
}

// The title bar, three rows of the list in one column and both buttons, in
// the window and clear of one another.
void verifyNothingCoversAnything()
{
    QWidget *frame = window()->findChild<QWidget *>(QStringLiteral("suiForm1"));
    QVERIFY(frame);
    const int titleBarBottom = inWindow(frame).top() + frame->property("borderWidth").toInt()
                               + frame->property("titleBarHeight").toInt();
    const ListProbe list = Picker::list();
    const QRect listRect = inWindow(list.widget());
    QVERIFY(listRect.top() >= titleBarBottom);
    QCOMPARE(list.itemRect(2).left(), list.itemRect(0).left());
    QCOMPARE(list.itemAtPos(list.itemRect(2).center()), 2);
    QVERIFY(list.widget()->rect().contains(list.itemRect(2)));
    const QRect ok = inWindow(button("btnSure"));
    const QRect cancel = inWindow(button("suiButton2"));
    for (const QRect &buttonRect : {ok, cancel}) {
        QVERIFY(window()->rect().contains(buttonRect));
        QVERIFY(!buttonRect.intersects(listRect));
        QVERIFY(buttonRect.top() >= titleBarBottom);
    }
    QVERIFY(!ok.intersects(cancel));
}

void store(const QRect &placement)
{
    const int values[] = {placement.left(), placement.top(), placement.width(), placement.height()};
    for (int i = 0; i < 4; ++i)
        recorder()->setIniValue(section, keys.at(i), QString::number(values[i]));
}

} // namespace

class MinimumHeightTest : public PickerTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void storedHeights_data();
    void storedHeights();
    void defaultsCappedToTheWorkArea();
    void theUserCannotMakeItLower_data();
    void theUserCannotMakeItLower();
};

void MinimumHeightTest::init()
{
    PickerTestCase::init();
    recorder()->setPacket(packetOf(manyNames()));
}

void MinimumHeightTest::storedHeights_data()
{
    QTest::addColumn<int>("height");
    for (const int height : {0, 1, 15, 20, 39, 40})
        QTest::addRow("%d", height) << height;
}

void MinimumHeightTest::storedHeights()
{
    QFETCH(int, height);

    store(QRect(10, 10, 600, height));
    TargetEdit target(1);
    int minimum = 0;
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        minimum = window()->minimumHeight();
        QVERIFY(minimum > 40);
        QCOMPARE(window()->height(), minimum);
        verifyNothingCoversAnything();
        QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
    }));
    QCOMPARE(recorder()->log(QStringLiteral("Varn.Common.setIniInfo")).value(3),
             QStringLiteral("Varn.Common.setIniInfo(%1,FormHeight,%2)").arg(section).arg(minimum));
}

// Nothing stored: the default height, capped to the work area, but never
// below the minimum, which then starts at the work area's top.
void MinimumHeightTest::defaultsCappedToTheWorkArea()
{
    TargetEdit target(0);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    const int percent = int(std::nearbyint(QGuiApplication::primaryScreen()->geometry().width() * 100.0 / 1024));
    const int defaultHeight = int(std::lround(433 * percent / 100.0));
    const int minimum = window()->minimumHeight();
    QCOMPARE(window()->height(), std::max(minimum, std::min(defaultHeight, workArea.height())));
    if (minimum > workArea.height())
        QCOMPARE(window()->y(), workArea.top());
    verifyNothingCoversAnything();
}

void MinimumHeightTest::theUserCannotMakeItLower_data()
{
    QTest::addColumn<Qt::Edge>("edge");
    QTest::newRow("the bottom border up") << Qt::BottomEdge;
    QTest::newRow("the top border down") << Qt::TopEdge;
}

// Dragging a border by hand stops at the minimum height, the opposite edge
// staying where it was.
void MinimumHeightTest::theUserCannotMakeItLower()
{
    QFETCH(Qt::Edge, edge);

    // As high as the work area, as wide as by default.
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    recorder()->setIniValue(section, QStringLiteral("FormTop"), QString::number(workArea.top()));
    recorder()->setIniValue(section, QStringLiteral("FormHeight"), QString::number(workArea.height()));
    TargetEdit target(0);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    const QRect before = window()->geometry();
    QWidget *frame = window()->findChild<QWidget *>(QStringLiteral("suiForm1"));
    const bool bottom = edge == Qt::BottomEdge;
    const QPoint grip(frame->width() / 2, bottom ? frame->height() - 1 : 0);
    const QPoint beyond = grip + QPoint(0, bottom ? -2 * before.height() : 2 * before.height());
    QTest::mousePress(frame, Qt::LeftButton, {}, grip);
    QTest::mouseMove(frame, beyond);
    QTest::mouseRelease(frame, Qt::LeftButton, {}, beyond);

    const QRect after = window()->geometry();
    QCOMPARE(after.height(), window()->minimumHeight());
    QCOMPARE(bottom ? after.top() : after.bottom(), bottom ? before.top() : before.bottom());
    verifyNothingCoversAnything();
    window()->close();
}

QTEST_MAIN(MinimumHeightTest)
#include "tst_minimumheight.moc"
