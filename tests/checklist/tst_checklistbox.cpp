// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "TVarnCheckListBox20.h"

#include "CheckListItemPainter.h"
#include "ContrastRatio.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <memory>

using namespace varn::platform;

// The list is driven at the size the picker gives it: 609 x 322 with a 1 px
// border, so the client area is 607 x 320 and a cell is 607 / 4 = 151 wide.
// Without the scroll bar a column holds 320 / 15 = 21 rows; with it (a bar
// 6 to 20 px high) it holds 20.
namespace {
// Outer size of the list, border included. The expected rectangles are worked out from it, so a
// change here means recomputing the numbers in the data tables.
constexpr QSize kListSize(609, 322);
constexpr int kCellWidth = 151;
// Holds for a list of more than 84 items (4 columns of 21), which no longer fits without the bar.
constexpr int kRowsWithScrollBar = 20;
} // namespace

// Records the mouse press events a widget receives.
class PressLog : public QObject
{
public:
    // In order of arrival, so that a test can tell a press followed by a double click from two
    // plain presses.
    QList<QEvent::Type> types;

protected:
    // A filter sees an event before the widget does. Returning false passes it on, so the list
    // still handles the press that is being logged.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            types << event->type();
        return false;
    }
};

// Collects the region of every paint event a widget receives.
class PaintLog : public QObject
{
public:
    // Keeps a reference, not a copy: the region must outlive the log, so declare the region first.
    explicit PaintLog(QRegion &painted)
        : m_painted(painted)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The regions are united, so the result tells which pixels were painted but not how often
        // or in how many events.
        if (event->type() == QEvent::Paint)
            m_painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }

private:
    QRegion &m_painted;
};

// Where a press lands, relative to item 5 or to no item at all.
enum class Spot { ZoneStart, ZoneEnd, PastZone, Text, BelowLastItem, Border };
// Test data columns hold their values by meta type, so the enum has to be known to that system
// before addColumn() and QFETCH can carry it.
Q_DECLARE_METATYPE(Spot)

// Ways to change a list of 50 items with item 5 current and item 7 ticked.
enum class Change {
    TickBySetChecked,
    UntickBySetChecked,
    SetCheckedUnchanged,
    SetCheckedOutOfRange,
    PressInZone,
    PressOnText,
    KeyDown,
    SetItemIndex,
    SetItemIndexUnchanged,
    Clear,
    AddItem,
    AddItems
};
Q_DECLARE_METATYPE(Change)

class TestCheckListBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each test function, and around each data row of
    // one that has rows. Every row therefore starts with a fresh, empty list, and no state carries
    // over.
    void init();
    void cleanup();

    // A slot named like a test with _data at the end supplies its rows. Qt Test pairs the two by
    // name, so rename them together.
    void itemRect_data();
    void itemRect();
    void itemAtPos_data();
    void itemAtPos();
    void gridFollowsSettings_data();
    void gridFollowsSettings();

    void press_data();
    void press();
    void mouseDownComesBeforeToggle();
    void doubleClickCountsAsTwoPresses_data();
    void doubleClickCountsAsTwoPresses();
    void rightToLeftParentKeepsZoneAtLeft();

    void navigation_data();
    void navigation();
    void keyDownComesBeforeNavigation();
    void typedCharacters_data();
    void typedCharacters();

    void checkZone_data();
    void checkZone();
    void signalsEveryChange_data();
    void signalsEveryChange();
    void scrollToItem_data();
    void scrollToItem();

    void setItemIndexClamps_data();
    void setItemIndexClamps();
    void outOfRangeAccessIsHarmless();
    void clearThenAdd();

    void scrollBarAppearsAndScrolls();
    void scrollBarSettlesAsManyItemsCome();
    void focusRepaintsOnlyTheCurrentItem_data();
    void focusRepaintsOnlyTheCurrentItem();
    void tooltipShowsFullText();
    void keyboardShowsTheFullNameOfACutItem_data();
    void keyboardShowsTheFullNameOfACutItem();
    void tickedRowsStandOut();
    void currentItemShowsWhetherTheListHasTheFocus();
    void paintsHundredThousandItems();

private:
    // Tops the list up to count items; it removes nothing.
    void fill(int count);
    void scrollToColumn(int column);
    // Looks the bar up by type among the list's children, so it also finds a hidden one. The tests
    // use the result without a null check and so rely on the child being there even while
    // everything fits.
    QScrollBar *scrollBar() const { return list->findChild<QScrollBar *>(); }
    QPoint spotPoint(Spot spot) const;

    // Set by init() and reset by cleanup(), so it is valid throughout a test function.
    std::unique_ptr<TVarnCheckListBox20> list;
};

void TestCheckListBox::init()
{
    list = std::make_unique<TVarnCheckListBox20>();
    list->resize(kListSize);
    list->show();
    // The list has to be on screen before a test starts: isVisible() on the scroll bar is false as
    // long as its parent is not shown, and focus needs a shown window. If the wait fails in
    // init(), Qt Test skips the test function.
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
}

void TestCheckListBox::cleanup()
{
    // The list is a top-level window itself, so it has to go before the check for remaining
    // windows.
    list.reset();
    // Objects given up with deleteLater() go when their DeferredDelete event is handled. Sending
    // those events now keeps such widgets from counting as left over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Catches a test that leaks a window, which could otherwise hold the focus or the activation
    // in the next test.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestCheckListBox::fill(int count)
{
    // Starts at the present count, so items a test added itself stay and are counted. After one
    // addItem(), fill(10) adds nine more, "Item 1" to "Item 9".
    for (int i = list->count(); i < count; ++i)
        list->addItem(QStringLiteral("Item %1").arg(i));
    // Lets pending events such as repaints run, so that a test which watches events afterwards
    // does not see those of the filling.
    QCoreApplication::processEvents();
}

void TestCheckListBox::scrollToColumn(int column)
{
    // Column 0 is where a fresh list stands. Rows with 50 items use it and have no visible bar, so
    // they must leave before the checks below.
    if (column == 0)
        return;
    QVERIFY(scrollBar()->isVisible());
    // The bar's height depends on the style. At 6 px, 314 / 15 gives 20 rows, and at 20 px, 300 /
    // 15 gives 20 as well; at 5 px it would be 21 and at 21 px 19, and the expected indexes would
    // be off.
    QVERIFY2(scrollBar()->height() >= 6 && scrollBar()->height() <= 20, "the expected rows assume such a bar");
    scrollBar()->setValue(column);
    // A scroll bar clamps a value past its maximum without a word, and this catches a column the
    // list cannot scroll to. A failed check leaves this helper alone, not the test that called it,
    // but the test still counts as failed.
    QCOMPARE(scrollBar()->value(), column);
}

QPoint TestCheckListBox::spotPoint(Spot spot) const
{
    // Needs at least six items and item 5 in view. In an unscrolled list of 50 the cell is at (1,
    // 76), 151 x 15, so y is 83.
    const QRect cell = list->itemRect(5);
    const int y = cell.center().y();
    switch (spot) {
    case Spot::ZoneStart:
        return {cell.left(), y};
    case Spot::ZoneEnd:
        // The zone runs from cell.left() to cell.left() + checkWidth() - 1. This is its last
        // pixel, and PastZone is the one right after it; together they pin the width down exactly.
        return {cell.left() + list->checkWidth() - 1, y};
    case Spot::PastZone:
        return {cell.left() + list->checkWidth(), y};
    case Spot::Text:
        return {cell.left() + 60, y};
    case Spot::BelowLastItem:
        // One row further down than the last item, which works only if that item is not in the
        // bottom row. With 50 items, item 49 is in row 7 of the third column, so the point (378,
        // 128) falls in the empty row 8.
        return list->itemRect(list->count() - 1).center() + QPoint(0, 15);
    case Spot::Border:
        // Column 0 of the widget is the 1 px border, at the height of item 5, so a hit test that
        // ignored the border would find that item.
        return {0, y};
    }
    return {};
}

void TestCheckListBox::itemRect_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("expected");

    QTest::newRow("first item") << 50 << 0 << 0 << QRect(1, 1, kCellWidth, 15);
    // The rows are numbered 0 to 20, and 1 + 20 * 15 = 301. The cell ends at y = 315 and leaves a
    // strip of 5 px that belongs to no row.
    QTest::newRow("bottom of first column") << 50 << 0 << 20 << QRect(1, 301, kCellWidth, 15);
    QTest::newRow("top of second column") << 50 << 0 << 21 << QRect(152, 1, kCellWidth, 15);
    // Items run down the columns: 49 = 2 * 21 + 7, so x = 1 + 2 * 151 = 303 and y = 1 + 7 * 15 =
    // 106.
    QTest::newRow("last item") << 50 << 0 << 49 << QRect(303, 106, kCellWidth, 15);
    // Item 20 closes the first column when there is no bar, but opens the second one here, because
    // the bar takes away a row.
    QTest::newRow("fewer rows above the bar") << 200 << 0 << kRowsWithScrollBar << QRect(152, 1, kCellWidth, 15);
    QTest::newRow("scrolled, first visible column") << 200 << 3 << 3 * kRowsWithScrollBar << QRect(1, 1, kCellWidth, 15);
    // An item scrolled out of view still has a rectangle, here with x = 1 - 453 = -452. An empty
    // rectangle is kept for indexes that have no item.
    QTest::newRow("scrolled out to the left") << 200 << 3 << 1 << QRect(1 - 3 * kCellWidth, 16, kCellWidth, 15);
    QTest::newRow("past the last item") << 50 << 0 << 50 << QRect();
    QTest::newRow("negative index") << 50 << 0 << -1 << QRect();
}

void TestCheckListBox::itemRect()
{
    QFETCH(int, count);
    QFETCH(int, firstColumn);
    QFETCH(int, index);
    QFETCH(QRect, expected);

    fill(count);
    scrollToColumn(firstColumn);
    QCOMPARE(list->itemRect(index), expected);
}

void TestCheckListBox::itemAtPos_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("expected");

    QTest::newRow("first item") << 50 << 0 << QPoint(5, 5) << 0;
    // The first cell covers x from 1 to 151 and y from 1 to 15, so this is its bottom right pixel;
    // one more step either way leads to item 21 or item 1.
    QTest::newRow("last pixel of first cell") << 50 << 0 << QPoint(151, 15) << 0;
    QTest::newRow("second row") << 50 << 0 << QPoint(1, 16) << 1;
    QTest::newRow("second column") << 50 << 0 << QPoint(152, 1) << 21;
    QTest::newRow("last item") << 50 << 0 << QPoint(310, 110) << 49;
    // The point is in column 2, row 124 / 15 = 8, which would be index 2 * 21 + 8 = 50, one past
    // the last item.
    QTest::newRow("below the last item") << 50 << 0 << QPoint(310, 125) << -1;
    QTest::newRow("empty column") << 50 << 0 << QPoint(460, 5) << -1;
    // (317 - 1) / 15 = 21 is one row too many. Without a check on the row, the point would count
    // as item 21, which is at the top of the next column.
    QTest::newRow("strip below the last row") << 50 << 0 << QPoint(5, 317) << -1;
    QTest::newRow("top-left border") << 50 << 0 << QPoint(0, 0) << -1;
    // The client area ends at x = 607, so 608 is the right border.
    QTest::newRow("right border") << 50 << 0 << QPoint(608, 5) << -1;
    QTest::newRow("outside the widget") << 50 << 0 << QPoint(-3, 5) << -1;
    // Four cells take 604 of the 607 px, and a 3 px sliver of the fifth column shows at x = 605 to
    // 607. A press there still finds its item, number 80.
    QTest::newRow("partly visible fifth column") << 200 << 0 << QPoint(606, 5) << 4 * kRowsWithScrollBar;
    QTest::newRow("on the scroll bar") << 200 << 0 << QPoint(100, 318) << -1;
    QTest::newRow("scrolled") << 200 << 3 << QPoint(5, 5) << 3 * kRowsWithScrollBar;
    // Scrolled to column 6, x = 460 is in the fourth column shown, column 9, and y = 286 in row
    // 19: 9 * 20 + 19 = 199.
    QTest::newRow("scrolled to the end") << 200 << 6 << QPoint(460, 286) << 199;
}

void TestCheckListBox::itemAtPos()
{
    QFETCH(int, count);
    QFETCH(int, firstColumn);
    QFETCH(QPoint, pos);
    QFETCH(int, expected);

    fill(count);
    scrollToColumn(firstColumn);
    QCOMPARE(list->itemAtPos(pos), expected);
    // The two functions have to agree: the cell of the item found must contain the point it was
    // found at.
    if (expected >= 0)
        QVERIFY(list->itemRect(expected).contains(pos));
}

void TestCheckListBox::gridFollowsSettings_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("itemHeight");
    QTest::addColumn<int>("borderWidth");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("expected");

    // 609 x 322 less the border; rows = client height / item height.
    QTest::newRow("two columns") << 2 << 15 << 1 << 21 << QRect(304, 1, 303, 15);
    // 320 / 20 gives 16 rows, so item 17 is in the second column, row 1, at y = 1 + 20.
    QTest::newRow("taller items") << 4 << 20 << 1 << 17 << QRect(152, 21, 151, 20);
    // The border comes off both sides: 609 - 6 = 603 and 603 / 4 = 150, while 316 / 15 still gives
    // 21 rows.
    QTest::newRow("thick border") << 4 << 15 << 3 << 21 << QRect(153, 3, 150, 15);
    // With the full width to share, 609 / 4 = 152 and the first cell starts in the corner of the
    // widget.
    QTest::newRow("no border") << 4 << 15 << 0 << 0 << QRect(0, 0, 152, 15);
}

void TestCheckListBox::gridFollowsSettings()
{
    QFETCH(int, columns);
    QFETCH(int, itemHeight);
    QFETCH(int, borderWidth);
    QFETCH(int, index);
    QFETCH(QRect, expected);

    // 40 items fit without a bar in each of the settings, even in two columns of 21, so the
    // expected rows need not allow for one.
    fill(40);
    list->setColumns(columns);
    list->setItemHeight(itemHeight);
    list->setBorderWidth(borderWidth);
    // A colour the rest of the list is not expected to have, so that a single pixel tells the
    // border from the inside.
    list->setBorderColor(Qt::red);

    QCOMPARE(list->itemRect(index), expected);
    QCOMPARE(list->itemAtPos(expected.center()), index);
    const QImage image = list->grab().toImage();
    // Samples the innermost pixel of the border. Without a border that would be (-1, -1), which is
    // outside the image.
    if (borderWidth > 0)
        QCOMPARE(image.pixelColor(borderWidth - 1, borderWidth - 1), QColor(Qt::red));
    // The first pixel of the client area: a border drawn one pixel too wide would show here.
    QVERIFY(image.pixelColor(borderWidth, borderWidth) != QColor(Qt::red));
}

void TestCheckListBox::press_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Spot>("spot");
    QTest::addColumn<bool>("toggles");
    QTest::addColumn<int>("expectedIndex");

    QTest::newRow("left, zone start") << Qt::LeftButton << Spot::ZoneStart << true << 5;
    QTest::newRow("left, zone end") << Qt::LeftButton << Spot::ZoneEnd << true << 5;
    QTest::newRow("left, just past the zone") << Qt::LeftButton << Spot::PastZone << false << 5;
    QTest::newRow("left, on the text") << Qt::LeftButton << Spot::Text << false << 5;
    // A fresh list has no current item, so -1 here means that the press left the index alone.
    QTest::newRow("left, below the last item") << Qt::LeftButton << Spot::BelowLastItem << false << -1;
    QTest::newRow("left, on the border") << Qt::LeftButton << Spot::Border << false << -1;
    // Buttons other than the left one are reported through mouseDown, but neither tick an item nor
    // make it current.
    QTest::newRow("right, in the zone") << Qt::RightButton << Spot::ZoneStart << false << -1;
    QTest::newRow("middle, in the zone") << Qt::MiddleButton << Spot::ZoneEnd << false << -1;
}

void TestCheckListBox::press()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Spot, spot);
    QFETCH(bool, toggles);
    QFETCH(int, expectedIndex);

    fill(50);
    QSignalSpy mouseDown(list.get(), &TVarnCheckListBox20::mouseDown);
    QSignalSpy clickCheck(list.get(), &TVarnCheckListBox20::clickCheck);
    const QPoint pos = spotPoint(spot);

    // Shift is held so that the check below shows that the modifiers are passed on, which an empty
    // set could not show.
    QTest::mouseClick(list.get(), button, Qt::ShiftModifier, pos);

    // Every press is reported once, whatever the button and even on the border or below the last
    // item.
    QCOMPARE(mouseDown.size(), 1);
    QCOMPARE(mouseDown.at(0).at(0).value<Qt::MouseButton>(), button);
    QCOMPARE(mouseDown.at(0).at(1).value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    QCOMPARE(mouseDown.at(0).at(2).toPoint(), pos);
    QCOMPARE(list->itemIndex(), expectedIndex);
    QCOMPARE(list->checked(5), toggles);
    QCOMPARE(clickCheck.size(), toggles ? 1 : 0);
    if (toggles)
        QCOMPARE(clickCheck.at(0).at(0).toInt(), 5);
    // Ticking one item must leave the others unticked, so the whole list is checked, not just its
    // neighbours.
    for (int i = 0; i < list->count(); ++i)
        QVERIFY(i == 5 || !list->checked(i));
}

void TestCheckListBox::mouseDownComesBeforeToggle()
{
    fill(50);
    // Each entry is written inside the slot, so the list of strings shows both the order of the
    // signals and the state a slot can read at that moment.
    QStringList order;
    connect(list.get(), &TVarnCheckListBox20::mouseDown, this,
            [&] { order << QStringLiteral("mouseDown index=%1 checked=%2").arg(list->itemIndex()).arg(list->checked(5)); });
    connect(list.get(), &TVarnCheckListBox20::itemIndexChanged, this,
            [&](int index) { order << QStringLiteral("itemIndexChanged %1").arg(index); });
    connect(list.get(), &TVarnCheckListBox20::clickCheck, this,
            [&](int index) { order << QStringLiteral("clickCheck %1 checked=%2").arg(index).arg(list->checked(5)); });

    QTest::mouseClick(list.get(), Qt::LeftButton, {}, spotPoint(Spot::ZoneStart));

    // A mouseDown slot still sees the old state: no current item and no tick. The index changes
    // next, and by the time of clickCheck the item is already ticked. Owners that compare before
    // and after depend on this order.
    QCOMPARE(order, QStringList({"mouseDown index=-1 checked=0", "itemIndexChanged 5", "clickCheck 5 checked=1"}));
}

void TestCheckListBox::doubleClickCountsAsTwoPresses_data()
{
    QTest::addColumn<Spot>("spot");
    QTest::addColumn<int>("expectedToggles");

    // The two toggles cancel out, so the state at the end looks as if nothing had happened; the
    // number of clickCheck signals is what tells this row from the next.
    QTest::newRow("in the zone") << Spot::ZoneStart << 2;
    QTest::newRow("on the text") << Spot::Text << 0;
}

void TestCheckListBox::doubleClickCountsAsTwoPresses()
{
    QFETCH(Spot, spot);
    QFETCH(int, expectedToggles);

    fill(50);
    QSignalSpy mouseDown(list.get(), &TVarnCheckListBox20::mouseDown);
    QSignalSpy clickCheck(list.get(), &TVarnCheckListBox20::clickCheck);
    PressLog log;
    list->installEventFilter(&log);

    // Through the window, as a real double click comes: press, release, then
    // a second press that widgets receive as a double-click event, release.
    QTest::mouseDClick(list->windowHandle(), Qt::LeftButton, {}, spotPoint(spot));

    // Makes sure that the second press did arrive as a double-click event; otherwise the counts
    // below would prove nothing about it.
    QCOMPARE(log.types, QList<QEvent::Type>({QEvent::MouseButtonPress, QEvent::MouseButtonDblClick}));
    QCOMPARE(mouseDown.size(), 2);
    QCOMPARE(clickCheck.size(), expectedToggles);
    QVERIFY(!list->checked(5));
    QCOMPARE(list->itemIndex(), 5);
}

void TestCheckListBox::rightToLeftParentKeepsZoneAtLeft()
{
    QWidget parent;
    parent.setLayoutDirection(Qt::RightToLeft);
    // Owned by the parent, which lives on the stack. Both are gone when the function returns,
    // before cleanup() looks for remaining windows.
    auto *child = new TVarnCheckListBox20(&parent);
    child->setGeometry(QRect(QPoint(0, 0), kListSize));
    parent.resize(kListSize);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    for (int i = 0; i < 30; ++i)
        child->addItem(QStringLiteral("Item %1").arg(i));

    // Switching the parent there and back makes the direction really change while the child
    // exists; then the child is told directly. Neither may mirror the list.
    parent.setLayoutDirection(Qt::LeftToRight);
    parent.setLayoutDirection(Qt::RightToLeft);
    child->setLayoutDirection(Qt::RightToLeft);
    QCOMPARE(child->layoutDirection(), Qt::LeftToRight);
    QCOMPARE(child->itemRect(0), QRect(1, 1, kCellWidth, 15));

    const QRect second = child->itemRect(1);
    // The first click ticks the item at its left edge. The second, at the right edge, must leave
    // it ticked: with a mirrored zone, the first would do nothing.
    QTest::mouseClick(child, Qt::LeftButton, {}, QPoint(second.left() + 1, second.center().y()));
    QVERIFY(child->checked(1));
    QTest::mouseClick(child, Qt::LeftButton, {}, QPoint(second.right() - 1, second.center().y()));
    QVERIFY(child->checked(1));
}

void TestCheckListBox::navigation_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expected");

    // 200 items: 20 rows a column, 4 columns, a page of 80.
    QTest::newRow("down") << int(Qt::Key_Down) << 5 << 200 << 6;
    // Item 19 is at the bottom of the first column, so the next index is the top of the second.
    // Down follows the index, not the screen.
    QTest::newRow("down to next column") << int(Qt::Key_Down) << 19 << 200 << 20;
    QTest::newRow("down at the end") << int(Qt::Key_Down) << 199 << 200 << 199;
    QTest::newRow("up") << int(Qt::Key_Up) << 5 << 200 << 4;
    QTest::newRow("up at the start") << int(Qt::Key_Up) << 0 << 200 << 0;
    QTest::newRow("right") << int(Qt::Key_Right) << 5 << 200 << 25;
    // 185 + 20 = 205 is past the end and is cut to the last item, so Right does not just stay put
    // when the last column is near.
    QTest::newRow("right into the last column") << int(Qt::Key_Right) << 185 << 200 << 199;
    QTest::newRow("left") << int(Qt::Key_Left) << 25 << 200 << 5;
    // 5 - 20 is below zero and becomes 0: Left goes to the first item rather than staying at item
    // 5.
    QTest::newRow("left in the first column") << int(Qt::Key_Left) << 5 << 200 << 0;
    QTest::newRow("home") << int(Qt::Key_Home) << 50 << 200 << 0;
    QTest::newRow("end") << int(Qt::Key_End) << 50 << 200 << 199;
    // Four full columns of 20 make the page, so 10 + 80 = 90. The sliver of a fifth column does
    // not count.
    QTest::newRow("page down") << int(Qt::Key_PageDown) << 10 << 200 << 90;
    QTest::newRow("page down past the end") << int(Qt::Key_PageDown) << 150 << 200 << 199;
    QTest::newRow("page up") << int(Qt::Key_PageUp) << 90 << 200 << 10;
    QTest::newRow("page up past the start") << int(Qt::Key_PageUp) << 10 << 200 << 0;
    // With no current item there is nothing to move from. The arrow and page keys tried here go to
    // the first item, while End still goes to the last.
    QTest::newRow("down from none") << int(Qt::Key_Down) << -1 << 200 << 0;
    QTest::newRow("up from none") << int(Qt::Key_Up) << -1 << 200 << 0;
    QTest::newRow("page down from none") << int(Qt::Key_PageDown) << -1 << 200 << 0;
    QTest::newRow("end from none") << int(Qt::Key_End) << -1 << 200 << 199;
    // With no items there is nothing to select, so the index must stay at -1 and not become 0.
    QTest::newRow("down in an empty list") << int(Qt::Key_Down) << -1 << 0 << -1;
    QTest::newRow("end in an empty list") << int(Qt::Key_End) << -1 << 0 << -1;
    QTest::newRow("other key") << int(Qt::Key_F2) << 5 << 200 << 5;
}

void TestCheckListBox::navigation()
{
    QFETCH(int, key);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(int, expected);

    fill(count);
    list->setItemIndex(start);
    QTest::keyClick(list.get(), Qt::Key(key));

    QCOMPARE(list->itemIndex(), expected);
    if (expected >= 0) {
        // The client area without the border and the bar. The cell has to lie in it completely, so
        // reaching an item in the half hidden fifth column or beyond must have scrolled the list.
        // The rows that get here have 200 items and thus a visible bar.
        const QRect visible = list->rect().adjusted(1, 1, -1, -1 - scrollBar()->height());
        QVERIFY(visible.contains(list->itemRect(expected)));
    }
}

void TestCheckListBox::keyDownComesBeforeNavigation()
{
    fill(50);
    list->setItemIndex(5);
    QStringList keyDowns;
    connect(list.get(), &TVarnCheckListBox20::keyDown, this, [&](int key, Qt::KeyboardModifiers modifiers) {
        // Reads the index during the signal, which shows whether the list has moved yet.
        keyDowns << QStringLiteral("%1 at %2").arg(QKeySequence(modifiers | Qt::Key(key)).toString()).arg(list->itemIndex());
    });

    // keyClick presses Shift first, as a keyboard does.
    QTest::keyClick(list.get(), Qt::Key_Down, Qt::ShiftModifier);

    // The first entry is the Shift key itself, whose own press already counts Shift among the
    // modifiers. Both read index 5, so an owner hears of the key before the list acts on it. The
    // releases add no entries.
    QCOMPARE(keyDowns, QStringList({"Shift+Shift at 5", "Shift+Down at 5"}));
    QCOMPARE(list->itemIndex(), 6);
}

void TestCheckListBox::typedCharacters_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expectedTyped");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("space") << int(Qt::Key_Space) << " "
                           << " " << true;
    QTest::newRow("letter") << int(Qt::Key_A) << "a"
                            << "a" << true;
    // One event can bring several characters and no key code, as input methods may do. keyPress
    // carries a single QChar, so it has to come once for each of the two.
    QTest::newRow("Chinese text") << 0 << QStringLiteral("检查") << QStringLiteral("检查") << true;
    // Return and Escape carry control characters as text. These are not reported as typed, and the
    // event stays unaccepted, so that a parent such as a dialog can still react to the key.
    QTest::newRow("enter") << int(Qt::Key_Return) << "\r"
                           << "" << false;
    QTest::newRow("escape") << int(Qt::Key_Escape) << "\x1b"
                            << "" << false;
    QTest::newRow("navigation") << int(Qt::Key_Down) << ""
                                << "" << true;
}

void TestCheckListBox::typedCharacters()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, expectedTyped);
    QFETCH(bool, accepted);

    fill(50);
    list->setItemIndex(5);
    QSignalSpy keyDown(list.get(), &TVarnCheckListBox20::keyDown);
    QString typed;
    connect(list.get(), &TVarnCheckListBox20::keyPress, this, [&](QChar character) { typed += character; });

    // Built by hand because the test needs a free choice of key and text, even key 0, and has to
    // read from the event afterwards whether it was accepted.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(list.get(), &event);

    // Once per event, not per character: two characters in one event still make one keyDown.
    QCOMPARE(keyDown.size(), 1);
    QCOMPARE(keyDown.at(0).at(0).toInt(), key);
    QCOMPARE(typed, expectedTyped);
    QCOMPARE(event.isAccepted(), accepted);
    // The space is passed on as a character but does not tick the current item by itself.
    QVERIFY(!list->checked(5));
}

void TestCheckListBox::checkZone_data()
{
    QTest::addColumn<Spot>("spot");
    QTest::addColumn<bool>("inZone");

    QTest::newRow("zone start") << Spot::ZoneStart << true;
    QTest::newRow("zone end") << Spot::ZoneEnd << true;
    QTest::newRow("just past the zone") << Spot::PastZone << false;
    QTest::newRow("on the text") << Spot::Text << false;
    QTest::newRow("below the last item") << Spot::BelowLastItem << false;
    QTest::newRow("on the border") << Spot::Border << false;
}

// The zone the list toggles in by itself is the one it reports to its owner.
void TestCheckListBox::checkZone()
{
    QFETCH(Spot, spot);
    QFETCH(bool, inZone);

    fill(50);
    const QPoint pos = spotPoint(spot);
    QCOMPARE(list->isInCheckZone(pos), inZone);
    const int index = list->itemAtPos(pos);
    // Spots without an item give index -1; the test for it comes first, so no zone is asked for
    // there.
    QCOMPARE(index >= 0 && list->checkZoneRect(index).contains(pos), inZone);
    // The zone starts at the cell's left edge and is as high as the whole cell, so a press above
    // or below the box, but in its row, still counts.
    QCOMPARE(list->checkZoneRect(5), QRect(list->itemRect(5).topLeft(), QSize(list->checkWidth(), 15)));
    QCOMPARE(list->checkZoneRect(50), QRect());

    QTest::mouseClick(list.get(), Qt::LeftButton, {}, pos);
    QCOMPARE(list->checked(5), inZone);
}

void TestCheckListBox::signalsEveryChange_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QVariantList>("checkedChanges"); // index, state, index, state, ...
    QTest::addColumn<QVariantList>("currentChanges"); // current, previous, ...
    QTest::addColumn<int>("itemsChanges");

    const QVariantList none;
    QTest::newRow("setChecked ticks") << Change::TickBySetChecked << QVariantList{3, true} << none << 0;
    QTest::newRow("setChecked unticks") << Change::UntickBySetChecked << QVariantList{7, false} << none << 0;
    QTest::newRow("setChecked to the same state") << Change::SetCheckedUnchanged << none << none << 0;
    QTest::newRow("setChecked out of range") << Change::SetCheckedOutOfRange << none << none << 0;
    // One press does two things: it makes item 9 current in place of item 5 and ticks it, and both
    // are signalled.
    QTest::newRow("press in the zone") << Change::PressInZone << QVariantList{9, true} << QVariantList{9, 5} << 0;
    QTest::newRow("press on the text") << Change::PressOnText << none << QVariantList{9, 5} << 0;
    QTest::newRow("arrow key") << Change::KeyDown << none << QVariantList{6, 5} << 0;
    QTest::newRow("setItemIndex") << Change::SetItemIndex << none << QVariantList{20, 5} << 0;
    QTest::newRow("setItemIndex to the current item") << Change::SetItemIndexUnchanged << none << none << 0;
    // Clearing removes the ticked item; it does not untick it.
    QTest::newRow("clear") << Change::Clear << none << QVariantList{-1, 5} << 1;
    QTest::newRow("addItem") << Change::AddItem << none << none << 1;
    // Three items come in one call and cause one signal, so a listener that rebuilds something
    // does so once.
    QTest::newRow("addItems") << Change::AddItems << none << none << 1;
}

void TestCheckListBox::signalsEveryChange()
{
    QFETCH(Change, change);
    QFETCH(QVariantList, checkedChanges);
    QFETCH(QVariantList, currentChanges);
    QFETCH(int, itemsChanges);

    // The starting state is set up before the spies exist, so the signals it causes are not
    // counted.
    fill(50);
    list->setItemIndex(5);
    list->setChecked(7, true);
    QSignalSpy checkedChanged(list.get(), &TVarnCheckListBox20::checkedChanged);
    QSignalSpy currentChanged(list.get(), &TVarnCheckListBox20::currentChanged);
    QSignalSpy itemIndexChanged(list.get(), &TVarnCheckListBox20::itemIndexChanged);
    QSignalSpy itemsChanged(list.get(), &TVarnCheckListBox20::itemsChanged);

    const QRect ninth = list->itemRect(9);
    switch (change) {
    case Change::TickBySetChecked:
        list->setChecked(3, true);
        break;
    case Change::UntickBySetChecked:
        list->setChecked(7, false);
        break;
    case Change::SetCheckedUnchanged:
        list->setChecked(7, true);
        break;
    case Change::SetCheckedOutOfRange:
        list->setChecked(50, true);
        break;
    case Change::PressInZone:
        // Two pixels in from the corner is inside the zone, while the centre used below, 75 px in,
        // is well past it.
        QTest::mouseClick(list.get(), Qt::LeftButton, {}, ninth.topLeft() + QPoint(2, 2));
        break;
    case Change::PressOnText:
        QTest::mouseClick(list.get(), Qt::LeftButton, {}, ninth.center());
        break;
    case Change::KeyDown:
        QTest::keyClick(list.get(), Qt::Key_Down);
        break;
    case Change::SetItemIndex:
        list->setItemIndex(20);
        break;
    case Change::SetItemIndexUnchanged:
        list->setItemIndex(5);
        break;
    case Change::Clear:
        list->clear();
        break;
    case Change::AddItem:
        list->addItem(QStringLiteral("One more"));
        break;
    case Change::AddItems:
        list->addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
        break;
    }

    // The arguments of all signals go into one flat list, so a single comparison covers their
    // number, their order and their values.
    QVariantList checkedSeen;
    for (const QList<QVariant> &arguments : std::as_const(checkedChanged))
        checkedSeen << arguments.at(0) << arguments.at(1);
    QCOMPARE(checkedSeen, checkedChanges);
    QVariantList currentSeen;
    for (const QList<QVariant> &arguments : std::as_const(currentChanged))
        currentSeen << arguments.at(0) << arguments.at(1);
    QCOMPARE(currentSeen, currentChanges);
    // The two signals for the current item go together: neither may come without the other.
    QCOMPARE(itemIndexChanged.size(), currentChanged.size());
    QCOMPARE(itemsChanged.size(), itemsChanges);
    // Each signal tells the state as it now is.
    for (const QList<QVariant> &arguments : std::as_const(checkedChanged))
        QCOMPARE(list->checked(arguments.at(0).toInt()), arguments.at(1).toBool());
}

void TestCheckListBox::scrollToItem_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("firstColumn");

    // 200 items: 20 rows a column, 4 columns in view, scrolled to column 3.
    QTest::newRow("in view") << 3 * kRowsWithScrollBar + 5 << 3;
    // The item is in column 0, which becomes the first one shown.
    QTest::newRow("left of the view") << 5 << 0;
    // Item 199 is in column 9. It becomes the last of the four full columns, so the first is 9 - 3
    // = 6.
    QTest::newRow("right of the view") << 199 << 6;
    // Item 140 is in column 7, whose edge may already show as a sliver. It counts as out of view,
    // and the list moves by one column, the least that shows it whole.
    QTest::newRow("just right of the view") << 7 * kRowsWithScrollBar << 4;
    QTest::newRow("out of range") << 200 << 3;
}

void TestCheckListBox::scrollToItem()
{
    QFETCH(int, index);
    QFETCH(int, firstColumn);

    fill(200);
    scrollToColumn(3);
    list->setItemIndex(-1);
    list->scrollToItem(index);
    QCOMPARE(scrollBar()->value(), firstColumn);
    // Scrolling is only a matter of view and must not make the item current.
    QCOMPARE(list->itemIndex(), -1);
}

void TestCheckListBox::setItemIndexClamps_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");

    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last") << 49 << 49;
    QTest::newRow("none") << -1 << -1;
    QTest::newRow("below none") << -5 << -1;
    // An index past the end means no current item; it is not cut to the last item, as the
    // navigation keys do.
    QTest::newRow("past the end") << 50 << -1;
}

void TestCheckListBox::setItemIndexClamps()
{
    QFETCH(int, index);
    QFETCH(int, expected);

    fill(50);
    // Starts from an index that no row uses, so that each row makes a real change and one signal
    // can be expected.
    list->setItemIndex(7);
    QSignalSpy changed(list.get(), &TVarnCheckListBox20::itemIndexChanged);
    list->setItemIndex(index);

    QCOMPARE(list->itemIndex(), expected);
    // The same value has to be reachable by name through the Qt property.
    QCOMPARE(list->property("itemIndex").toInt(), expected);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), expected);
}

void TestCheckListBox::outOfRangeAccessIsHarmless()
{
    fill(3);
    list->setChecked(-1, true);
    list->setChecked(3, true);
    for (int index : {-1, 3, 1000}) {
        QCOMPARE(list->item(index), QString());
        QVERIFY(!list->checked(index));
    }
    // The valid items are checked as well, since a write with a bad index must not end up on one
    // of them.
    for (int index = 0; index < 3; ++index)
        QVERIFY(!list->checked(index));
    QCOMPARE(list->count(), 3);
}

void TestCheckListBox::clearThenAdd()
{
    fill(200);
    list->setChecked(3, true);
    // End scrolls the list to the right, so clear() has a scroll position to undo as well as a
    // tick and a current item.
    QTest::keyClick(list.get(), Qt::Key_End);
    QVERIFY(scrollBar()->value() > 0);
    QSignalSpy changed(list.get(), &TVarnCheckListBox20::itemIndexChanged);

    list->clear();
    QCOMPARE(list->count(), 0);
    QCOMPARE(list->itemIndex(), -1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), -1);
    QCOMPARE(list->item(0), QString());
    QVERIFY(!list->checked(3));

    list->addItem(QStringLiteral("New item"));
    QCoreApplication::processEvents();
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0), QStringLiteral("New item"));
    QVERIFY(!list->checked(0));
    QCOMPARE(list->itemIndex(), -1);
    QVERIFY(!scrollBar()->isVisible());
    // If the old scroll position had survived, the new item's cell would lie to the left of the
    // view.
    QCOMPARE(list->itemRect(0), QRect(1, 1, kCellWidth, 15));
}

void TestCheckListBox::scrollBarAppearsAndScrolls()
{
    fill(84); // 4 full columns of 21: everything fits
    QVERIFY(!scrollBar()->isVisible());

    fill(200); // 10 columns of 20 once the bar is in
    QVERIFY(scrollBar()->isVisible());
    const int barHeight = scrollBar()->height();
    // The bar lies inside the border, across the full 607 px of the client width, with its lower
    // edge on the last client row.
    QCOMPARE(scrollBar()->geometry(), QRect(1, kListSize.height() - 1 - barHeight, kListSize.width() - 2, barHeight));
    // Of the ten columns four are fully shown, so six steps reach the end; the sliver of a fifth
    // is not counted, or the last column would stay cut off.
    QCOMPARE(scrollBar()->maximum(), 10 - 4);

    const auto turnWheel = [this](int delta) {
        // The turn is given as an angle, in eighths of a degree: 120 is one notch of a usual
        // wheel, and a negative value scrolls towards the end. The pixel delta is left empty.
        QWheelEvent wheel(QPointF(50, 50), list->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list.get(), &wheel);
    };
    turnWheel(-120);
    QCOMPARE(scrollBar()->value(), 1);
    QCOMPARE(list->itemAtPos(QPoint(5, 5)), kRowsWithScrollBar);
    // Fine wheels send parts of a notch. Half a notch moves nothing but is kept, and the second
    // half completes a column; dropping the remainder would leave such a wheel without effect.
    turnWheel(-60);
    QCOMPARE(scrollBar()->value(), 1);
    turnWheel(-60);
    QCOMPARE(scrollBar()->value(), 2);
    // Three notches back from column 2 stop at column 0.
    turnWheel(3 * 120);
    QCOMPARE(scrollBar()->value(), 0);

    // A click near the right end of the bar moves by a single column, not by a page.
    QTest::mouseClick(scrollBar(), Qt::LeftButton, {}, QPoint(scrollBar()->width() - 3, barHeight / 2));
    QCOMPARE(scrollBar()->value(), 1);
    QCOMPARE(list->itemAtPos(QPoint(5, 5)), kRowsWithScrollBar);
}

// Filled with many items at once, a shown list has its bar in place before
// the event loop comes by, so that its first frame is its last.
void TestCheckListBox::scrollBarSettlesAsManyItemsCome()
{
    QStringList names;
    for (int i = 0; i < 200; ++i)
        names << QStringLiteral("Item %1").arg(i);
    // No events are processed between this call and the checks, which is the point of the test;
    // fill() would run them and hide a bar that comes late.
    list->addItems(names);
    QVERIFY(scrollBar()->isVisible());
    QCOMPARE(scrollBar()->maximum(), 10 - 4);
}

void TestCheckListBox::focusRepaintsOnlyTheCurrentItem_data()
{
    QTest::addColumn<int>("current");
    QTest::newRow("no current item") << -1;
    QTest::newRow("a current item") << 5;
}

// Only the current item shows the focus: taking it repaints that item and
// nothing else, so that a window that takes the focus as it opens paints
// no second frame for it.
void TestCheckListBox::focusRepaintsOnlyTheCurrentItem()
{
    QFETCH(int, current);

    fill(50);
    list->setItemIndex(current);
    QApplication::setActiveWindow(list.get());
    QVERIFY(QTest::qWaitForWindowActive(list.get()));
    // The window stays active and just the focus goes, so that what is repainted later comes from
    // the focus and not from the activation.
    list->clearFocus();
    QTRY_VERIFY(!list->hasFocus());
    // Paints still pending from the activation and the loss of focus have to be done before the
    // log is installed, or they would be counted.
    QCoreApplication::processEvents();
    QRegion painted;
    PaintLog log(painted);
    list->installEventFilter(&log);

    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    QCoreApplication::processEvents();

    // An exact match: a pixel too many fails as well as one too few, and without a current item
    // nothing at all may be painted.
    QCOMPARE(painted, current >= 0 ? QRegion(list->itemRect(current)) : QRegion());
}

void TestCheckListBox::tooltipShowsFullText()
{
    const QString longName = QStringLiteral("Magnetic resonance imaging of the lumbar spine with contrast");
    list->addItem(longName);
    // The long name keeps index 0; nine short items follow, which leaves the fourth column empty
    // for the second part.
    fill(10);

    const QPoint onItem = list->itemRect(0).center();
    QHelpEvent onItemEvent(QEvent::ToolTip, onItem, list->mapToGlobal(onItem));
    QApplication::sendEvent(list.get(), &onItemEvent);
    QCOMPARE(QToolTip::text(), longName);

    const QPoint onNothing(460, 5);
    QHelpEvent onNothingEvent(QEvent::ToolTip, onNothing, list->mapToGlobal(onNothing));
    QApplication::sendEvent(list.get(), &onNothingEvent);
    // Leaving the event unaccepted tells Qt that there is no tooltip for this place.
    QVERIFY(!onNothingEvent.isAccepted());
    QTRY_VERIFY(!QToolTip::isVisible());
}

namespace {

// The tests count on both names being wider than a cell of 151 px. They differ in one word, so a
// tooltip left from the previous item cannot pass for the new one.
const QString longName = QStringLiteral("Magnetic resonance imaging of the lumbar spine with contrast");
const QString otherLongName = QStringLiteral("Magnetic resonance imaging of the cervical spine with contrast");

} // namespace

void TestCheckListBox::keyboardShowsTheFullNameOfACutItem_data()
{
    QTest::addColumn<QList<int>>("keys"); // from item 0 on
    QTest::addColumn<QString>("tooltip"); // empty: none shown

    // Items: 0 "Item 0", 1 the long name, 2 another long name, 3 "Item 3".
    using Keys = QList<int>;
    QTest::newRow("onto a cut name") << Keys{Qt::Key_Down} << longName;
    // Passes both long names on the way, so their tooltips have to be gone again at the end.
    QTest::newRow("onto a name that fits") << Keys{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << QString();
    QTest::newRow("from a cut name onto another") << Keys{Qt::Key_Down, Qt::Key_Down} << otherLongName;
    QTest::newRow("from a cut name onto one that fits") << Keys{Qt::Key_Down, Qt::Key_Up} << QString();
    // The tooltip belongs to the current item, which has not changed, so an unrelated key leaves
    // it showing.
    QTest::newRow("a key that moves nothing") << Keys{Qt::Key_Down, Qt::Key_F2} << longName;
}

// A keyboard user sees the whole name of the current item when its cell
// cuts it, as a mouse user sees it on hover.
void TestCheckListBox::keyboardShowsTheFullNameOfACutItem()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, tooltip);

    list->addItems({QStringLiteral("Item 0"), longName, otherLongName, QStringLiteral("Item 3")});
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(list.get());
    QVERIFY(QTest::qWaitForWindowActive(list.get()));
    list->setFocus();
    list->setItemIndex(0);
    // Clears whatever is showing, so that a tooltip seen later comes from the keys below.
    QToolTip::hideText();

    for (const int key : keys)
        QTest::keyClick(list.get(), Qt::Key(key));

    // Hiding may take a moment and is waited for, whereas a tooltip that is due has to be there as
    // soon as the key has been handled.
    if (tooltip.isEmpty()) {
        QTRY_VERIFY(!QToolTip::isVisible());
        return;
    }
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tooltip);
    // Losing the focus hides it.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestCheckListBox::tickedRowsStandOut()
{
    fill(50);
    list->setChecked(3, true);
    const QImage image = list->grab().toImage();
    const QPalette palette = list->palette();
    const QRect ticked = list->itemRect(3);
    const QRect unticked = list->itemRect(4);
    // Three pixels from the right edge, where a short name like "Item 3" does not reach, so the
    // pixel shows the background of the row.
    const QPoint pastTheText(ticked.right() - 3, ticked.center().y());

    // The whole row of a ticked item is tinted with a light tone of the highlight.
    QCOMPARE(image.pixelColor(pastTheText), CheckListItemPainter::tickedRow(palette));
    QCOMPARE(image.pixelColor(QPoint(unticked.right() - 3, unticked.center().y())), palette.color(QPalette::Base));
    QVERIFY(contrastRatio(CheckListItemPainter::tickedRow(palette), palette.color(QPalette::Base)) > 1.1);
    // An unticked box's border stands out from the list's background.
    const QRect zone = list->checkZoneRect(4);
    // The box is 4 px narrower than the zone and centred in it, so its left border is 2 px in. At
    // half height the sampled pixel is on that vertical edge, away from the corners.
    const int side = list->checkWidth() - 4;
    const QPoint border(zone.left() + (zone.width() - side) / 2, zone.center().y());
    QVERIFY2(contrastRatio(image.pixelColor(border), palette.color(QPalette::Base)) >= 3.0,
             qPrintable(image.pixelColor(border).name()));
}

void TestCheckListBox::currentItemShowsWhetherTheListHasTheFocus()
{
    fill(50);
    QApplication::setActiveWindow(list.get());
    QVERIFY(QTest::qWaitForWindowActive(list.get()));
    list->setFocus();
    list->setItemIndex(5);
    const QRect cell = list->itemRect(5);
    // Before the text starts.
    const QPoint inText(cell.left() + list->checkWidth() + 1, cell.center().y());
    QCOMPARE(list->grab().toImage().pixelColor(inText), list->palette().color(QPalette::Highlight));

    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_VERIFY(!list->hasFocus());
    const QColor unfocused = list->grab().toImage().pixelColor(inText);
    QCOMPARE(unfocused, CheckListItemPainter::unfocusedCurrent(list->palette()));
    QVERIFY(unfocused != list->palette().color(QPalette::Highlight));
    // Item 5 is not ticked. Its colour without the focus must differ from that of a ticked row, or
    // the two could be confused.
    QVERIFY(unfocused != CheckListItemPainter::tickedRow(list->palette()));
}

void TestCheckListBox::paintsHundredThousandItems()
{
    fill(100000);
    // The corner pixel belongs to the border and shows the default border colour.
    QCOMPARE(list->grab().toImage().pixelColor(0, 0), QColor(104, 104, 104));

    // Grabs the one cell before and after ticking it, so that the difference can come only from
    // the item itself.
    const QImage unticked = list->grab(list->itemRect(0)).toImage();
    list->setChecked(0, true);
    QVERIFY(list->grab(list->itemRect(0)).toImage() != unticked);

    // The far end is painted too, with the current item highlighted.
    QTest::keyClick(list.get(), Qt::Key_End);
    // 100000 items make 5000 columns of 20, so the last item is in column 4999 and the list has to
    // be scrolled as far as it goes.
    QCOMPARE(scrollBar()->value(), scrollBar()->maximum());
    const QRect last = list->itemRect(99999);
    QVERIFY(list->rect().contains(last));
    // Near the top of the cell and just past the check zone, to stay clear of both the box and the
    // letters.
    const QPoint inTextArea(last.left() + list->checkWidth() + 1, last.top() + 1);
    QCOMPARE(list->grab().toImage().pixelColor(inTextArea), list->palette().color(QPalette::Highlight));
}

// Provides main() with the QApplication that widgets need. The class is declared in a source file,
// so the moc output has to be included after it.
QTEST_MAIN(TestCheckListBox)
#include "tst_checklistbox.moc"
