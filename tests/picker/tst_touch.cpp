// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The picker on a touch screen, driven by real touch events of a touch
// screen device: a tap ticks or unticks the item under the finger when the
// finger lifts, if it moved less than the platform's drag distance; a swipe
// ticks nothing, and across the list it scrolls the columns and flicks them
// on as Qt's own lists do; a tap on a button presses it.
#include "PickerFixture.h"

#include <QApplication>
#include <QPointingDevice>
#include <QScrollBar>
#include <QScroller>
#include <QStyleHints>
#include <QTest>

#include <functional>

using namespace Picker;

namespace {

QStringList manyItems()
{
    QStringList names;
    for (int i = 0; i < 200; ++i)
        names << QStringLiteral("检查项目%1").arg(i, 3, 10, QLatin1Char('0'));
    return names;
}

QPointingDevice *touchScreen()
{
    static QPointingDevice *device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

// The first column in view, counted from the list's first.
int firstColumnShown(const ListProbe &list)
{
    const QRect first = list.itemRect(0);
    return (list.itemRect(list.itemAtPos(QPoint(3, 3))).left() - first.left()) / first.width();
}

// A finger put down at from, moved to to in steps, and lifted there. A step
// every few milliseconds, as a finger's moves come, so that the scroller
// knows how fast it went.
void swipe(QWidget *widget, QPoint from, QPoint to, int steps)
{
    QTest::touchEvent(widget, touchScreen()).press(0, from, widget);
    for (int i = 1; i <= steps; ++i) {
        QTest::qWait(8);
        QTest::touchEvent(widget, touchScreen()).move(0, from + (to - from) * i / steps, widget);
    }
    QTest::touchEvent(widget, touchScreen()).release(0, to, widget);
}

void tap(QWidget *widget, QPoint at)
{
    QTest::touchEvent(widget, touchScreen()).press(0, at, widget);
    QTest::touchEvent(widget, touchScreen()).release(0, at, widget);
}

// Runs during() inside a pick of the many items with the list and its
// scroller, then taps 取消, which ends the pick and leaves the field as it was.
void pickAndCancel(const std::function<void(const ListProbe &, QScroller *)> &during)
{
    TargetEdit target(1);
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        const ListProbe list = Picker::list();
        QVERIFY(QScroller::hasScroller(list.widget()));
        during(list, QScroller::scroller(list.widget()));
        QWidget *cancel = button("suiButton2");
        tap(cancel, cancel->rect().center());
    }));
    QCOMPARE(target.text(), QString());
}

} // namespace

class TouchTest : public PickerTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void tapsTickOnRelease_data();
    void tapsTickOnRelease();
    void swipesTickNothing_data();
    void swipesTickNothing();
    void aFlickGoesOnAndATouchStopsIt();
    void aFlickEndsWithItsItems();
    void aTapOnTheScrollBarWorksIt();
    void aTapOnOkEndsThePickWithTheTappedNames();
};

void TouchTest::init()
{
    PickerTestCase::init();
    recorder()->setPacket(packetOf(manyItems()));
}

void TouchTest::tapsTickOnRelease_data()
{
    QTest::addColumn<QString>("where"); // "text" or "box" of item 3
    QTest::addColumn<QPoint>("slide"); // how far the finger slides before it lifts
    QTest::addColumn<QString>("initial"); // the field's text: what is ticked before
    QTest::addColumn<int>("taps");
    QTest::addColumn<QStringList>("ticked");

    const int dragDistance = QGuiApplication::styleHints()->startDragDistance();
    const QStringList item3{"检查项目003"};
    QTest::newRow("tap on the text") << "text" << QPoint() << QString() << 1 << item3;
    QTest::newRow("tap on the box") << "box" << QPoint() << QString() << 1 << item3;
    QTest::newRow("a tap sliding a few pixels") << "text" << QPoint(3, 2) << QString() << 1 << item3;
    QTest::newRow("a tap on the box sliding a few pixels") << "box" << QPoint(-2, 3) << QString() << 1 << item3;
    QTest::newRow("a tap sliding just short of the drag distance")
        << "text" << QPoint(dragDistance - 1, 0) << QString() << 1 << item3;
    QTest::newRow("a slide as far as the drag distance") << "text" << QPoint(dragDistance, 0) << QString() << 1 << QStringList();
    QTest::newRow("a tap on a ticked item") << "text" << QPoint() << "检查项目003;检查项目005" << 1 << QStringList{"检查项目005"};
    QTest::newRow("a tap on a ticked box") << "box" << QPoint() << "检查项目003" << 1 << QStringList();
    QTest::newRow("a double tap is two taps") << "text" << QPoint() << QString() << 2 << QStringList();
}

// A finger that lands on an item and lifts again without going as far as
// the drag distance ticks or unticks it when it lifts, wherever on the item
// it lands, and makes it current; landing changes nothing yet.
void TouchTest::tapsTickOnRelease()
{
    QFETCH(QString, where);
    QFETCH(QPoint, slide);
    QFETCH(QString, initial);
    QFETCH(int, taps);
    QFETCH(QStringList, ticked);

    TargetEdit target(1, initial);
    QStringList checkedWhileDown;
    QStringList checkedAfter;
    int current = -2;
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        const ListProbe list = Picker::list();
        QWidget *widget = list.widget();
        const QPoint at = where == QLatin1String("box") ? list.inCheckZone(3) : list.onText(3);
        for (int i = 0; i < taps; ++i) {
            QTest::touchEvent(widget, touchScreen()).press(0, at, widget);
            if (!slide.isNull())
                QTest::touchEvent(widget, touchScreen()).move(0, at + slide, widget);
            checkedWhileDown = list.checkedItems();
            QTest::touchEvent(widget, touchScreen()).release(0, at + slide, widget);
        }
        checkedAfter = list.checkedItems();
        current = list.itemIndex();
        QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
    }));
    if (taps == 1)
        QCOMPARE(checkedWhileDown, initial.isEmpty() ? QStringList() : initial.split(u';'));
    QCOMPARE(checkedAfter, ticked);
    QCOMPARE(current, ticked.isEmpty() && initial.isEmpty() && taps == 1 ? -1 : 3);
}

void TouchTest::swipesTickNothing_data()
{
    QTest::addColumn<QPoint>("by");
    QTest::addColumn<bool>("scrolls");

    QTest::newRow("leftwards across the columns") << QPoint(-320, 0) << true;
    QTest::newRow("rightwards at the first column") << QPoint(320, 0) << false;
    QTest::newRow("down a column") << QPoint(0, 160) << false;
    QTest::newRow("up a column") << QPoint(0, -160) << false;
}

// A swipe from an item ticks nothing and makes nothing current: across the
// columns it scrolls them, as far as the finger went and on; up or down,
// where there is nothing to scroll, it does nothing.
void TouchTest::swipesTickNothing()
{
    QFETCH(QPoint, by);
    QFETCH(bool, scrolls);

    pickAndCancel([&](const ListProbe &list, QScroller *scroller) {
        const QPoint from = list.onText(by.y() < 0 ? 15 : 2);
        swipe(list.widget(), from, from + by, 16);
        QTRY_COMPARE(scroller->state(), QScroller::Inactive);
        QCOMPARE(list.checkedItems(), QStringList());
        QCOMPARE(list.itemIndex(), -1);
        if (scrolls)
            QVERIFY2(firstColumnShown(list) >= 2, qPrintable(QString::number(firstColumnShown(list))));
        else
            QCOMPARE(firstColumnShown(list), 0);
    });
}

// A quick swipe goes on by itself once the finger has lifted; a finger that
// lands on the list while it moves fast stops it and ticks nothing.
void TouchTest::aFlickGoesOnAndATouchStopsIt()
{
    pickAndCancel([&](const ListProbe &list, QScroller *scroller) {
        const QPoint from = list.onText(22);
        swipe(list.widget(), from, from - QPoint(200, 0), 5);
        QCOMPARE(scroller->state(), QScroller::Scrolling);
        const int whenLifted = firstColumnShown(list);
        QTRY_COMPARE(scroller->state(), QScroller::Inactive);
        QVERIFY2(firstColumnShown(list) > whenLifted,
                 qPrintable(QStringLiteral("%1 then %2").arg(whenLifted).arg(firstColumnShown(list))));

        // Back again, and a tap while it moves on.
        scroller->scrollTo(QPointF(0, 0));
        QTRY_COMPARE(firstColumnShown(list), 0);
        QTRY_COMPARE(scroller->state(), QScroller::Inactive);
        swipe(list.widget(), from, from - QPoint(200, 0), 5);
        QCOMPARE(scroller->state(), QScroller::Scrolling);
        tap(list.widget(), list.onText(40));
        QTRY_COMPARE(scroller->state(), QScroller::Inactive);
        QCOMPARE(list.checkedItems(), QStringList());
        QCOMPARE(list.itemIndex(), -1);
    });
}

// A pick ended while its list flicks on shows the next list from its first
// column, at rest.
void TouchTest::aFlickEndsWithItsItems()
{
    TargetEdit target(1);
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        const ListProbe list = Picker::list();
        const QPoint from = list.onText(22);
        swipe(list.widget(), from, from - QPoint(200, 0), 5);
        QCOMPARE(QScroller::scroller(list.widget())->state(), QScroller::Scrolling);
        QTest::keyClick(list.widget(), Qt::Key_Escape);
    }));
    pickAndCancel([&](const ListProbe &list, QScroller *scroller) {
        QCOMPARE(scroller->state(), QScroller::Inactive);
        QCOMPARE(firstColumnShown(list), 0);
    });
}

// The scroll bar takes a finger as it takes the mouse: a tap on its arrow
// at the right scrolls one column on.
void TouchTest::aTapOnTheScrollBarWorksIt()
{
    pickAndCancel([&](const ListProbe &list, QScroller *) {
        auto *bar = list.widget()->findChild<QScrollBar *>();
        QVERIFY(bar && bar->isVisible());
        tap(bar, QPoint(bar->width() - bar->height() / 2, bar->height() / 2));
        QTRY_COMPARE(firstColumnShown(list), 1);
        QCOMPARE(list.checkedItems(), QStringList());
    });
}

// Items tapped, then 确定 tapped: the pick ends with the tapped names in the field.
void TouchTest::aTapOnOkEndsThePickWithTheTappedNames()
{
    TargetEdit target(1, QStringLiteral("检查项目001"));
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        const ListProbe list = Picker::list();
        tap(list.widget(), list.onText(4));
        tap(list.widget(), list.inCheckZone(7));
        tap(list.widget(), list.onText(1));
        QWidget *ok = button("btnSure");
        tap(ok, ok->rect().center());
    }));
    QCOMPARE(target.text(), QStringLiteral("检查项目004;检查项目007"));
    QCOMPARE(dialogProperty("SelectedText").toString(), QStringLiteral("检查项目004;检查项目007"));
}

QTEST_MAIN(TouchTest)
#include "tst_touch.moc"
