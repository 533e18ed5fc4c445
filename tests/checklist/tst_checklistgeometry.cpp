// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "CheckListGeometry.h"

#include <QTest>

#include <optional>

using namespace varn::platform;

namespace {

// The picker's list at the design scale: 609 x 322 with a 1 px border, so
// the area inside is 607 x 320 and a cell 607 / 4 = 151 wide; 21 rows of 15
// px, or 20 above a 16 px scroll bar.
CheckListGeometry::Layout pickerLayout()
{
    // The fields are filled by position, and swapping two of the ints would still compile. The 17
    // and the 2 come back in areas(): the check zone takes 17 px of a cell and the 2 px margin
    // counts twice, so 151 - 17 - 4 = 130 px remain for text.
    return {QSize(609, 322), 1, 15, 4, 16, 17, 2};
}

} // namespace

using Range = std::pair<int, int>;
// A test data column needs a type the meta-object system knows. The alias is needed as well,
// because the comma in std::pair<int, int> would split the macro's argument in two.
Q_DECLARE_METATYPE(Range)
Q_DECLARE_METATYPE(std::optional<int>)

class TestCheckListGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs a slot named with _data before the test of the same name, then calls that test
    // once per row; the pairing rests on the names alone.
    void areas_data();
    void areas();
    void cells_data();
    void cells();
    void indexAt_data();
    void indexAt();
    void firstColumnShowing_data();
    void firstColumnShowing();
    void navigationTarget_data();
    void navigationTarget();
};

// Ranges are half open, from the first visible index to one past the last, and are clipped to the
// number of items.
void TestCheckListGeometry::areas_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<QRect>("client");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("totalColumns");
    QTest::addColumn<QRect>("scrollBar");
    QTest::addColumn<int>("lastFirstColumn");
    QTest::addColumn<Range>("visible");

    // A hidden bar keeps its place and width just below the client area and only its height is 0,
    // which areas() uses to tell whether it is shown.
    QTest::newRow("empty") << 0 << 0 << QRect(1, 1, 607, 320) << 21 << 0 << QRect(1, 321, 607, 0) << 0 << Range{0, 0};
    QTest::newRow("one column") << 5 << 0 << QRect(1, 1, 607, 320) << 21 << 1 << QRect(1, 321, 607, 0) << 0 << Range{0, 5};
    // 84 items fill four columns of 21 rows exactly: no scroll bar.
    QTest::newRow("four full columns") << 84 << 0 << QRect(1, 1, 607, 320) << 21 << 4 << QRect(1, 321, 607, 0) << 0 << Range{0, 84};
    // One more needs a fifth column, and so the bar, under which 20 rows fit.
    QTest::newRow("a fifth column") << 85 << 0 << QRect(1, 1, 607, 304) << 20 << 5 << QRect(1, 305, 607, 16) << 1 << Range{0, 85};
    // 241 items in 20 rows need 13 columns, so the last first column is 13 - 4 = 9, and its first
    // item is 9 * 20 = 180. The range stops at 241, not at the 260 that 13 full columns would
    // hold.
    QTest::newRow("scrolled to the end") << 241 << 9 << QRect(1, 1, 607, 304) << 20 << 13 << QRect(1, 305, 607, 16) << 9
                                         << Range{180, 241};
    // The partly shown fifth column counts as visible.
    QTest::newRow("a partly shown column") << 241 << 0 << QRect(1, 1, 607, 304) << 20 << 13 << QRect(1, 305, 607, 16) << 9
                                           << Range{0, 100};
}

void TestCheckListGeometry::areas()
{
    QFETCH(int, count);
    QFETCH(int, firstColumn);
    QFETCH(QRect, client);
    QFETCH(int, rows);
    QFETCH(int, totalColumns);
    QFETCH(QRect, scrollBar);
    QFETCH(int, lastFirstColumn);
    QFETCH(Range, visible);

    const CheckListGeometry g(pickerLayout(), count, firstColumn);
    QCOMPARE(g.client(), client);
    QCOMPARE(g.rows(), rows);
    // Cell and text widths are the same for each row of the data: the bar takes height from the
    // client area, not width.
    QCOMPARE(g.cellWidth(), 151);
    QCOMPARE(g.textWidth(), 151 - 17 - 2 * 2);
    QCOMPARE(g.totalColumns(), totalColumns);
    QCOMPARE(g.scrollBarShown(), scrollBar.height() > 0);
    QCOMPARE(g.scrollBarRect(), scrollBar);
    QCOMPARE(g.lastFirstColumn(), lastFirstColumn);
    QCOMPARE(g.visibleRange(), visible);
}

void TestCheckListGeometry::cells_data()
{
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("index");
    QTest::addColumn<QRect>("cell");

    // 241 items, 20 rows.
    QTest::newRow("the first") << 0 << 0 << QRect(1, 1, 151, 15);
    QTest::newRow("the last row of a column") << 0 << 19 << QRect(1, 286, 151, 15);
    // Items run down a column before going on to the next, so index 20 is at the top of column 1,
    // at x = 1 + 151.
    QTest::newRow("the next column") << 0 << 20 << QRect(152, 1, 151, 15);
    QTest::newRow("scrolled") << 2 << 45 << QRect(1 + 151 * 0, 1 + 15 * 5, 151, 15);
    // An item scrolled out to the left still gets a rectangle, here at x = -301; it is not clipped
    // or emptied.
    QTest::newRow("left of the columns shown") << 2 << 0 << QRect(1 - 2 * 151, 1, 151, 15);
}

void TestCheckListGeometry::cells()
{
    QFETCH(int, firstColumn);
    QFETCH(int, index);
    QFETCH(QRect, cell);

    const CheckListGeometry g(pickerLayout(), 241, firstColumn);
    QCOMPARE(g.cellRect(index), cell);
    // The check zone starts at the cell's left edge and takes the full row height.
    QCOMPARE(g.checkZoneRect(index), QRect(cell.topLeft(), QSize(17, 15)));
}

void TestCheckListGeometry::indexAt_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("index");

    QTest::newRow("the first cell") << 241 << 0 << QPoint(1, 1) << 0;
    // Column (160 - 1) / 151 = 1 and row (20 - 1) / 15 = 1 give 1 * 20 + 1 = 21. The next row adds
    // the 3 columns scrolled past: 4 * 20 + 1 = 81.
    QTest::newRow("the second column") << 241 << 0 << QPoint(160, 20) << 21;
    QTest::newRow("scrolled") << 241 << 3 << QPoint(160, 20) << 81;
    QTest::newRow("the border") << 241 << 0 << QPoint(0, 5) << -1;
    QTest::newRow("the scroll bar") << 241 << 0 << QPoint(50, 310) << -1;
    QTest::newRow("below the last item") << 5 << 0 << QPoint(50, 100) << -1;
    // Below the last whole row, above the bar: 304 = 20 * 15 + 4.
    QTest::newRow("below the last row") << 241 << 0 << QPoint(50, 302) << -1;
    // 30 items fit without a bar, so a column has 21 rows; the point is in column 2, row 1, which
    // would be index 43.
    QTest::newRow("past the last column") << 30 << 0 << QPoint(400, 20) << -1;
}

void TestCheckListGeometry::indexAt()
{
    QFETCH(int, count);
    QFETCH(int, firstColumn);
    QFETCH(QPoint, pos);
    QFETCH(int, index);

    QCOMPARE(CheckListGeometry(pickerLayout(), count, firstColumn).indexAt(pos), index);
}

// The view holds four whole columns, and 241 items make 20 rows a column, so an item's column is
// index / 20.
void TestCheckListGeometry::firstColumnShowing_data()
{
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");

    QTest::newRow("in view") << 2 << 60 << 2;
    // Item 100 is in column 5, the last of the whole columns 2 to 5, so nothing moves.
    QTest::newRow("in the last column shown") << 2 << 100 << 2;
    QTest::newRow("left of the view") << 5 << 30 << 1;
    // Item 200 is in column 10 and has to become the fourth whole column: 10 - 3 = 7. Starting at
    // 6 would leave it as the partly shown fifth.
    QTest::newRow("right of the view") << 0 << 200 << 7;
    QTest::newRow("the last item") << 0 << 240 << 9;
}

// As little scrolling as shows the item's column.
void TestCheckListGeometry::firstColumnShowing()
{
    QFETCH(int, firstColumn);
    QFETCH(int, index);
    QFETCH(int, expected);

    QCOMPARE(CheckListGeometry(pickerLayout(), 241, firstColumn).firstColumnShowing(index), expected);
}

void TestCheckListGeometry::navigationTarget_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("key");
    QTest::addColumn<std::optional<int>>("target");

    QTest::newRow("down") << 241 << 5 << int(Qt::Key_Down) << std::optional<int>(6);
    QTest::newRow("up from the first") << 241 << 0 << int(Qt::Key_Up) << std::optional<int>(0);
    QTest::newRow("right by a column") << 241 << 5 << int(Qt::Key_Right) << std::optional<int>(25);
    QTest::newRow("left by a column") << 241 << 25 << int(Qt::Key_Left) << std::optional<int>(5);
    // A page is four columns of 20 rows, so 5 + 80 = 85. In the next row 200 + 80 runs past the
    // end and stops at the last item, 240.
    QTest::newRow("page down by four columns") << 241 << 5 << int(Qt::Key_PageDown) << std::optional<int>(85);
    QTest::newRow("page down past the end") << 241 << 200 << int(Qt::Key_PageDown) << std::optional<int>(240);
    QTest::newRow("page up") << 241 << 100 << int(Qt::Key_PageUp) << std::optional<int>(20);
    QTest::newRow("home") << 241 << 100 << int(Qt::Key_Home) << std::optional<int>(0);
    QTest::newRow("end") << 241 << 100 << int(Qt::Key_End) << std::optional<int>(240);
    // With no current item, -1, an arrow goes to the first item instead of moving by a column from
    // -1.
    QTest::newRow("the first move from none") << 241 << -1 << int(Qt::Key_Right) << std::optional<int>(0);
    QTest::newRow("end from none") << 241 << -1 << int(Qt::Key_End) << std::optional<int>(240);
    // An empty list answers a navigation key with -1, a target that means no item. The next row
    // expects no value at all, which is how a key that does not navigate is told apart.
    QTest::newRow("an empty list") << 0 << -1 << int(Qt::Key_Down) << std::optional<int>(-1);
    QTest::newRow("no navigation key") << 241 << 5 << int(Qt::Key_A) << std::optional<int>();
}

void TestCheckListGeometry::navigationTarget()
{
    QFETCH(int, count);
    QFETCH(int, current);
    QFETCH(int, key);
    QFETCH(std::optional<int>, target);

    QCOMPARE(CheckListGeometry(pickerLayout(), count, 0).navigationTarget(current, key), target);
}

// The class is declared in this source file, so the moc output has to be included after it, or its
// meta-object code would be missing at link time.
QTEST_MAIN(TestCheckListGeometry)
#include "tst_checklistgeometry.moc"
