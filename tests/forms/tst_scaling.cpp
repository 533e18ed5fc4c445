// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Scaling a form to the screen and keeping anchored controls at their edges.
#include "Anchors.h"
#include "FormScaling.h"
#include "ScalableControl.h"

#include <QApplication>
#include <QTest>

using namespace varn::platform;

namespace {

// A control with measures of its own; logs each scale it is given.
class ScaleRecorder : public QWidget, public ScalableControl
{
public:
    using QWidget::QWidget;
    // Keeps each scale as a point, the multiplier in x and the divisor in y, so the number of
    // entries is also the number of calls.
    void changeScale(int m, int d) override { scales << QPoint(m, d); }
    QList<QPoint> scales;
};

// Setting a pixel size leaves the font without a point size, so code that scales a font has to
// look at which of the two it carries.
QFont pixelFont(int pixels)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

// A 400 x 300 form designed with a 15-pixel font, minimum width 150.
struct DesignedForm
{
    // The initialisers run in the order the members are declared, so container exists before
    // nested takes it as its parent.
    DesignedForm()
        : explicitFont(new QWidget(&form))
        , container(new QWidget(&form))
        , nested(new QWidget(container))
        , boldOnly(new QWidget(&form))
        , pointFont(new QWidget(&form))
        , toolWindow(new QWidget(&form, Qt::Tool))
        , scalable(new ScaleRecorder(&form))
        , nestedScalable(new ScaleRecorder(container))
    {
        form.resize(400, 300);
        form.setMinimumWidth(150);
        // The children already have their parent here, so those without a font of their own
        // inherit the 15 pixels.
        form.setFont(pixelFont(15));
        explicitFont->setGeometry(10, 20, 100, 30);
        explicitFont->setFont(pixelFont(12));
        container->setGeometry(50, 60, 200, 100);
        nested->setGeometry(5, 5, 50, 21);
        boldOnly->setGeometry(10, 200, 100, 30);
        // Only the weight is set on this font, so its size still comes from the form: 15 pixels,
        // in bold.
        QFont bold;
        bold.setBold(true);
        boldOnly->setFont(bold);
        pointFont->setGeometry(10, 240, 100, 30);
        // With a point size set, pixelSize() is -1, so this control has to be scaled by its
        // points.
        QFont points;
        points.setPointSizeF(9);
        pointFont->setFont(points);
        // A Qt::Tool child is a window of its own. Its position is on the screen and not inside
        // the form, and scaleBy() is expected to leave it alone.
        toolWindow->setGeometry(500, 500, 80, 40);
    }

    // Declared first, so that it is built before the children that take its address, and destroyed
    // last; it deletes them as their parent.
    QWidget form;
    QWidget *explicitFont;
    QWidget *container;
    QWidget *nested;
    QWidget *boldOnly;
    QWidget *pointFont;
    QWidget *toolWindow;
    ScaleRecorder *scalable;
    ScaleRecorder *nestedScalable;
};

// A 400 x 300 parent with a control anchored right and bottom, one anchored
// to all sides holding a button anchored right and bottom (as the skin frame
// holds the picker's buttons), one anchored left and right, one left alone.
struct AnchoredForm
{
    AnchoredForm()
        : moving(new QWidget(&form))
        , stretching(new QWidget(&form))
        , wide(new QWidget(&form))
        , fixed(new QWidget(&form))
        , nested(new QWidget(stretching))
    {
        // Only geometry is set here. The anchors wait for anchor(), so a test can resize the form
        // before or after they are set.
        form.resize(400, 300);
        // The right edge is at 380 and the bottom at 280, so 20 pixels stay free on both sides.
        moving->setGeometry(300, 250, 80, 30);
        stretching->setGeometry(10, 10, 380, 230);
        wide->setGeometry(10, 250, 200, 20);
        fixed->setGeometry(10, 270, 50, 20);
        nested->setGeometry(300, 200, 70, 25);
    }

    void anchor()
    {
        // Without the opposite edges the control keeps its size and moves: a form grown by 100 x
        // 50 takes it from (300, 250) to (400, 300).
        Anchors::setAnchors(moving, Qt::RightEdge | Qt::BottomEdge);
        Anchors::setAnchors(stretching, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
        // Opposite edges stretch the control, so 100 more pixels of form make it 300 wide instead
        // of 200. Its y stays, as neither top nor bottom is anchored.
        Anchors::setAnchors(wide, Qt::LeftEdge | Qt::RightEdge);
        // This one follows stretching, not the form, so it moves only once stretching itself has
        // been resized.
        Anchors::setAnchors(nested, Qt::RightEdge | Qt::BottomEdge);
    }

    QWidget form;
    QWidget *moving;
    QWidget *stretching;
    QWidget *wide;
    QWidget *fixed;
    QWidget *nested;
};

// When the form is resized, relative to being shown and to getting its anchors.
enum class Resizing { Visible, NeverShown, HiddenAfterShown, AnchoredAfterHiddenResize };

} // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Resizing)

class ScalingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void percentForScreenWidth_data();
    void percentForScreenWidth();
    void mulDiv_data();
    void mulDiv();
    void scaleBy_data();
    void scaleBy();
    void anchoredControlsFollowTheirParent_data();
    void anchoredControlsFollowTheirParent();
    void scalingRebasesAnchors_data();
    void scalingRebasesAnchors();
};

// Runs after each data row. A test's form lives on its stack, so by now the form and its tool
// window must be gone.
void ScalingTest::cleanup()
{
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void ScalingTest::percentForScreenWidth_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("percent");

    // 1024 pixels count as 100 %, so the percentage is the width times 100 / 1024.
    QTest::newRow("1024") << 1024 << 100;
    QTest::newRow("1280") << 1280 << 125;
    QTest::newRow("800: 78.1") << 800 << 78;
    // Exact halves go to the even neighbour: 62.5 gives 62, while 187.5 gives 188.
    QTest::newRow("640: 62.5 to even") << 640 << 62;
    QTest::newRow("1920: 187.5 to even") << 1920 << 188;
    QTest::newRow("128: 12.5 to even") << 128 << 12;
    QTest::newRow("384: 37.5 to even") << 384 << 38;
    QTest::newRow("1152: 112.5 to even") << 1152 << 112;
    QTest::newRow("1408: 137.5 to even") << 1408 << 138;
    QTest::newRow("1366: 133.4") << 1366 << 133;
    QTest::newRow("1600: 156.25") << 1600 << 156;
    QTest::newRow("1440: 140.6") << 1440 << 141;
    QTest::newRow("3840: 375") << 3840 << 375;
    // 500 / 1024 is 0.49 and gives 0; the result is not raised to a smallest percentage.
    QTest::newRow("5: 0.49") << 5 << 0;
}

void ScalingTest::percentForScreenWidth()
{
    QFETCH(int, screenWidth);
    QFETCH(int, percent);

    QCOMPARE(FormScaling::percentForScreenWidth(screenWidth), percent);
}

void ScalingTest::mulDiv_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("result");

    QTest::newRow("18.75 up") << 15 << 125 << 100 << 19;
    QTest::newRow("11.7 up") << 15 << 78 << 100 << 12;
    QTest::newRow("274.04 down") << 442 << 62 << 100 << 274;
    // Halves go away from zero here, unlike in percentForScreenWidth(): 12.5 gives 13, where that
    // function gives 12.
    QTest::newRow("12.5 away from zero") << 10 << 125 << 100 << 13;
    QTest::newRow("17.5 away from zero") << 14 << 125 << 100 << 18;
    QTest::newRow("-12.5 away from zero") << -10 << 125 << 100 << -13;
    QTest::newRow("0.5 away from zero") << 1 << 1 << 2 << 1;
    QTest::newRow("-0.5 away from zero") << -1 << 1 << 2 << -1;
    QTest::newRow("zero") << 0 << 188 << 100 << 0;
    QTest::newRow("same scale") << 636 << 100 << 100 << 636;
    // The product is 3,800,000,000, beyond a 32-bit int, though the quotient fits.
    QTest::newRow("large, no overflow on the way") << 2000000 << 1900 << 1000 << 3800000;
}

void ScalingTest::mulDiv()
{
    QFETCH(int, value);
    QFETCH(int, m);
    QFETCH(int, d);
    QFETCH(int, result);

    QCOMPARE(FormScaling::mulDiv(value, m, d), result);
}

void ScalingTest::scaleBy_data()
{
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::addColumn<QSize>("formSize");
    QTest::addColumn<QRect>("explicitGeometry");
    QTest::addColumn<QRect>("nestedGeometry");
    QTest::addColumn<int>("formFont");
    QTest::addColumn<int>("explicitFont");
    QTest::addColumn<double>("pointFont");

    // Each number is rounded by itself, as mulDiv() does: x 10 becomes 12.5 and so 13, height 30
    // becomes 37.5 and so 38, the 15-pixel font 18.75 and so 19. Point sizes keep their fraction:
    // 9 gives 11.25.
    QTest::newRow("125%") << 125 << 100 << QSize(500, 375) << QRect(13, 25, 125, 38) << QRect(6, 6, 63, 26) << 19 << 15 << 11.25;
    QTest::newRow("78%") << 78 << 100 << QSize(312, 234) << QRect(8, 16, 78, 23) << QRect(4, 4, 39, 16) << 12 << 9 << 7.02;
    QTest::newRow("62%") << 62 << 100 << QSize(248, 186) << QRect(6, 12, 62, 19) << QRect(3, 3, 31, 13) << 9 << 7 << 5.58;
    QTest::newRow("188%") << 188 << 100 << QSize(752, 564) << QRect(19, 38, 188, 56) << QRect(9, 9, 94, 39) << 28 << 23 << 16.92;
    QTest::newRow("100%") << 100 << 100 << QSize(400, 300) << QRect(10, 20, 100, 30) << QRect(5, 5, 50, 21) << 15 << 12 << 9.0;
}

void ScalingTest::scaleBy()
{
    QFETCH(int, m);
    QFETCH(int, d);
    QFETCH(QSize, formSize);
    QFETCH(QRect, explicitGeometry);
    QFETCH(QRect, nestedGeometry);
    QFETCH(int, formFont);
    QFETCH(int, explicitFont);
    QFETCH(double, pointFont);

    DesignedForm designed;

    FormScaling::scaleBy(&designed.form, m, d);

    QCOMPARE(designed.form.size(), formSize);
    // The minimum width is not scaled. At 62 % the form is 248 wide, still above 150, so the
    // minimum never holds its size back in these rows.
    QCOMPARE(designed.form.minimumWidth(), 150);
    QCOMPARE(designed.explicitFont->geometry(), explicitGeometry);
    QCOMPARE(designed.nested->geometry(), nestedGeometry);
    QCOMPARE(designed.toolWindow->geometry(), QRect(500, 500, 80, 40));
    QCOMPARE(designed.form.font().pixelSize(), formFont);
    QCOMPARE(designed.explicitFont->font().pixelSize(), explicitFont);
    // Inherited heights follow the form's once, also under a font that
    // sets only the weight.
    QCOMPARE(designed.container->font().pixelSize(), formFont);
    // Scaled again on top of the form's new 19 pixels, the font would reach 24 at 125 %.
    QCOMPARE(designed.nested->font().pixelSize(), formFont);
    QCOMPARE(designed.boldOnly->font().pixelSize(), formFont);
    QVERIFY(designed.boldOnly->font().bold());
    QCOMPARE(designed.pointFont->font().pointSizeF(), pointFont);
    // An unchanged scale must not reach the controls at all; otherwise each gets exactly one call,
    // whether it sits in the form or in a container.
    const QList<QPoint> scales = m == d ? QList<QPoint>() : QList<QPoint>{QPoint(m, d)};
    QCOMPARE(designed.scalable->scales, scales);
    QCOMPARE(designed.nestedScalable->scales, scales);
}

void ScalingTest::anchoredControlsFollowTheirParent_data()
{
    QTest::addColumn<Resizing>("resizing");
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<QRect>("moving");
    QTest::addColumn<QRect>("stretching");
    QTest::addColumn<QRect>("wide");
    QTest::addColumn<QRect>("nested");

    const QList<QSize> larger{QSize(500, 350)};
    const QList<QSize> twice{QSize(500, 350), QSize(450, 320)};
    const QRect movedLarger(400, 300, 80, 30), stretchedLarger(10, 10, 480, 280), wideLarger(10, 250, 300, 20),
        nestedLarger(400, 250, 70, 25);
    const QRect movedTwice(350, 270, 80, 30), stretchedTwice(10, 10, 430, 250), wideTwice(10, 250, 250, 20),
        nestedTwice(350, 220, 70, 25);

    QTest::newRow("visible, larger") << Resizing::Visible << larger << movedLarger << stretchedLarger << wideLarger << nestedLarger;
    QTest::newRow("visible, smaller") << Resizing::Visible << QList<QSize>{QSize(300, 250)} << QRect(200, 200, 80, 30)
                                      << QRect(10, 10, 280, 180) << QRect(10, 250, 100, 20) << QRect(200, 150, 70, 25);
    QTest::newRow("visible, twice") << Resizing::Visible << twice << movedTwice << stretchedTwice << wideTwice << nestedTwice;
    QTest::newRow("resized before it was ever shown")
        << Resizing::NeverShown << larger << movedLarger << stretchedLarger << wideLarger << nestedLarger;
    QTest::newRow("resized twice while hidden after a show")
        << Resizing::HiddenAfterShown << twice << movedTwice << stretchedTwice << wideTwice << nestedTwice;
    QTest::newRow("anchored after a hidden resize")
        << Resizing::AnchoredAfterHiddenResize << larger << QRect(300, 250, 80, 30) << QRect(10, 10, 380, 230)
        << QRect(10, 250, 200, 20) << QRect(300, 200, 70, 25);
}

void ScalingTest::anchoredControlsFollowTheirParent()
{
    QFETCH(Resizing, resizing);
    QFETCH(QList<QSize>, sizes);
    QFETCH(QRect, moving);
    QFETCH(QRect, stretching);
    QFETCH(QRect, wide);
    QFETCH(QRect, nested);

    AnchoredForm anchored;
    if (resizing != Resizing::AnchoredAfterHiddenResize)
        anchored.anchor();
    // HiddenAfterShown needs a real show first, so that the later resizes meet a form that has
    // been laid out once and is hidden again.
    if (resizing == Resizing::Visible || resizing == Resizing::HiddenAfterShown)
        anchored.form.show();
    if (resizing == Resizing::HiddenAfterShown)
        anchored.form.hide();

    for (const QSize &size : sizes)
        anchored.form.resize(size);
    if (resizing == Resizing::AnchoredAfterHiddenResize)
        anchored.anchor();
    // Changes nothing for a form already visible; for a hidden one it delivers the pending resize
    // events before the geometry is compared.
    anchored.form.show();

    QCOMPARE(anchored.form.size(), sizes.last());
    QCOMPARE(anchored.moving->geometry(), moving);
    QCOMPARE(anchored.stretching->geometry(), stretching);
    QCOMPARE(anchored.wide->geometry(), wide);
    QCOMPARE(anchored.fixed->geometry(), QRect(10, 270, 50, 20));
    QCOMPARE(anchored.nested->geometry(), nested);
}

void ScalingTest::scalingRebasesAnchors_data()
{
    QTest::addColumn<bool>("visible");

    QTest::newRow("hidden form, shown afterwards") << false;
    QTest::newRow("visible form") << true;
}

// Scaling places the anchored controls by hand: they stay where scaling put
// them, and the next resize moves them from there.
void ScalingTest::scalingRebasesAnchors()
{
    QFETCH(bool, visible);

    AnchoredForm anchored;
    anchored.anchor();
    if (visible)
        anchored.form.show();

    // This also resizes the form from 400 to 500. If the anchors acted on that as well, moving
    // would end at x 475 instead of the scaled 375.
    FormScaling::scaleBy(&anchored.form, 125, 100);
    anchored.form.show();

    QCOMPARE(anchored.form.size(), QSize(500, 375));
    // 250 and 30 scale to 312.5 and 37.5, which round to 313 and 38.
    QCOMPARE(anchored.moving->geometry(), QRect(375, 313, 100, 38));
    QCOMPARE(anchored.stretching->geometry(), QRect(13, 13, 475, 288));
    QCOMPARE(anchored.nested->geometry(), QRect(375, 250, 88, 31));

    // 100 x 50 more than the scaled size, so the scaled positions move by just that: 375 to 475
    // and 313 to 363.
    anchored.form.resize(600, 425);

    QCOMPARE(anchored.moving->geometry(), QRect(475, 363, 100, 38));
    QCOMPARE(anchored.stretching->geometry(), QRect(13, 13, 575, 338));
    QCOMPARE(anchored.nested->geometry(), QRect(475, 300, 88, 31));
}

// Makes the QApplication that has to exist before a test builds its first widget.
QTEST_MAIN(ScalingTest)

#include "tst_scaling.moc"
