// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "SongFont.h"
#include "TsuiButton.h"
#include "TsuiForm.h"
#include "TsuiLook.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMetaEnum>
#include <QScopeGuard>
#include <QTest>

using namespace varn::platform;

namespace {

// A top-level window that counts how often it was asked to close.
class ClosingWindow : public QWidget
{
public:
    // A count rather than a flag, so that one click closing the window twice would read 2.
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closeRequests;
        // The base class accepts the event, which lets the window hide; the tests check that too.
        QWidget::closeEvent(event);
    }
};

// A shown window at a known place, filled by a skin frame.
struct SkinnedWindow
{
    SkinnedWindow()
        : frame(new TsuiForm(&window))
    {
        // The drag tests start their sums from this place and size. The frame covers the window
        // from 0, 0, so a point in the frame has the same coordinates in the window.
        window.setGeometry(100, 100, 400, 300);
        frame->setGeometry(0, 0, 400, 300);
        frame->setCaption(QStringLiteral("选择检查项目"));
        window.show();
    }

    // Declared before the frame pointer because members are initialised in declaration order and
    // the frame takes this window as its parent.
    ClosingWindow window;
    // Owned by the window as its child and deleted with it.
    TsuiForm *frame;
};

} // namespace

// Works a TsuiForm the way a user does, by clicks and drags on the frame, and reads the outcome
// from the window around it: flags, geometry, visibility and close requests. The later tests look
// at what the frame hands to its children and at the pixels it paints. Most tests start from a
// fresh SkinnedWindow, so no state passes between rows except the application palette, which its
// test restores.
class TestSuiForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void makesItsWindowFrameless_data();
    void makesItsWindowFrameless();
    void closeButtonClosesTheWindow();
    void controlBoxMenuClosesTheWindow();
    void draggingMovesTheWindow_data();
    void draggingMovesTheWindow();
    void draggingTheBorderResizesTheWindow_data();
    void draggingTheBorderResizesTheWindow();
    void doubleClickOnTheTitleBarChangesNothing();
    void styleReachesEveryChildButton_data();
    void styleReachesEveryChildButton();
    void titleBarGrowsWithTheTitleFont_data();
    void titleBarGrowsWithTheTitleFont();
    void childrenTakeEveryColourFromTheSkin_data();
    void childrenTakeEveryColourFromTheSkin();
    void paintsFrameTitleAndBody();
};

void TestSuiForm::cleanup()
{
    // Runs after each row. Popup menus are top-level widgets too, so the control box's menu has to
    // be gone together with its window.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestSuiForm::makesItsWindowFrameless_data()
{
    // False gives the window to the frame's constructor; true builds the frame without a parent
    // and calls setParent() afterwards, so both ways into a window are covered.
    QTest::addColumn<bool>("reparented");
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<bool>("stayOnTop");

    QTest::newRow("constructed in a window") << false << false << false;
    QTest::newRow("constructed in a stay-on-top window") << false << false << true;
    QTest::newRow("constructed in a shown stay-on-top window") << false << true << true;
    QTest::newRow("reparented into a window") << true << false << false;
    QTest::newRow("reparented into a shown stay-on-top window") << true << true << true;
}

void TestSuiForm::makesItsWindowFrameless()
{
    QFETCH(bool, reparented);
    QFETCH(bool, shownBefore);
    QFETCH(bool, stayOnTop);

    QWidget window;
    // Set before the frame arrives: the frame has to add its own flag to those of the window and
    // not replace them.
    window.setWindowFlag(Qt::WindowStaysOnTopHint, stayOnTop);
    if (shownBefore)
        window.show();
    TsuiForm *frame = reparented ? new TsuiForm : new TsuiForm(&window);
    if (reparented)
        frame->setParent(&window);

    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), stayOnTop);
    QVERIFY(window.windowFlags().testFlag(Qt::Window));
    // Qt hides a shown window when its flags change, so the frame has to show it again. A window
    // that was still hidden must not appear early either.
    QCOMPARE(window.isVisible(), shownBefore);
}

void TestSuiForm::closeButtonClosesTheWindow()
{
    SkinnedWindow skinned;
    // Found by object name at any depth, so the test needs no knowledge of the button's class, but
    // renaming the object breaks it.
    auto *close = skinned.frame->findChild<QWidget *>(QStringLiteral("suiCloseButton"));
    QVERIFY(close);
    QVERIFY(close->isVisible());

    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());

    // The window has to close through its close event, which a host may override, and only once;
    // merely hiding it would leave the count at 0.
    QCOMPARE(skinned.window.closeRequests, 1);
    QVERIFY(!skinned.window.isVisible());
}

void TestSuiForm::controlBoxMenuClosesTheWindow()
{
    SkinnedWindow skinned;
    auto *controlBox = skinned.frame->findChild<QWidget *>(QStringLiteral("suiControlBoxButton"));
    QVERIFY(controlBox);

    QTest::mouseClick(controlBox, Qt::LeftButton, {}, controlBox->rect().center());
    // The menu has to open without blocking: if it ran its own event loop, the mouseClick above
    // would not return while the menu was open.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("suiControlBoxMenu"));
    // Opening the menu must not close anything yet; the request comes with the entry.
    QCOMPARE(skinned.window.closeRequests, 0);
    const QList<QAction *> entries = menu->actions();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first()->text(), QStringLiteral("关闭(&C)"));

    // The click goes to the entry's rectangle in the menu's own coordinates, so the menu handles
    // it as it would a user's, instead of the action being triggered directly.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entries.first()).center());

    QCOMPARE(skinned.window.closeRequests, 1);
    QVERIFY(!skinned.window.isVisible());
    QVERIFY(!menu->isVisible());
}

void TestSuiForm::draggingMovesTheWindow_data()
{
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("drag");
    QTest::addColumn<QPoint>("expectedPosition");

    // The window starts at 100, 100, so a drag by 40, 25 ends at 140, 125.
    QTest::newRow("title bar, down right") << QPoint(120, 12) << QPoint(40, 25) << QPoint(140, 125);
    QTest::newRow("title bar, up left") << QPoint(60, 10) << QPoint(-70, -90) << QPoint(30, 10);
    // 100 - 150 is -50 and 100 - 130 is -30: a position off the screen is kept and not pulled
    // back.
    QTest::newRow("title bar, off the screen") << QPoint(200, 8) << QPoint(-150, -130) << QPoint(-50, -30);
    // A press at y 150 lies far below the title bar, so the same drag as in the first row moves
    // nothing.
    QTest::newRow("body stays put") << QPoint(200, 150) << QPoint(40, 25) << QPoint(100, 100);
}

// The offscreen platform has no system move, so this runs the hand-made one.
void TestSuiForm::draggingMovesTheWindow()
{
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, drag);
    QFETCH(QPoint, expectedPosition);

    SkinnedWindow skinned;
    // The expected positions hold only from this start. With no system frame around the window,
    // pos() is also the corner of its contents.
    QCOMPARE(skinned.window.pos(), QPoint(100, 100));

    // The points are in frame coordinates, and the frame travels with the window. After a move by
    // 40, 25 the release at the same frame point lies another 40, 25 further on the screen, yet
    // the expected positions count the drag once.
    QTest::mousePress(skinned.frame, Qt::LeftButton, {}, pressAt);
    QTest::mouseMove(skinned.frame, pressAt + drag);
    QTest::mouseRelease(skinned.frame, Qt::LeftButton, {}, pressAt + drag);

    QCOMPARE(skinned.window.pos(), expectedPosition);
    // A press taken for a grab at the border would change the size instead.
    QCOMPARE(skinned.window.size(), QSize(400, 300));
}

void TestSuiForm::draggingTheBorderResizesTheWindow_data()
{
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("drag");
    QTest::addColumn<QRect>("expectedGeometry");

    // The window is 400 x 300 at 100, 100, at least 150 x 120, and the frame
    // fills it with a border 3 pixels wide.
    QTest::newRow("right edge wider") << QPoint(399, 150) << QPoint(50, 7) << QRect(100, 100, 450, 300);
    // y 298 is one of the bottom border's rows 297 to 299. Only the vertical part of the drag
    // counts: 300 + 30 is 330, and the 9 sideways is dropped.
    QTest::newRow("bottom edge taller") << QPoint(200, 298) << QPoint(9, 30) << QRect(100, 100, 400, 330);
    // The right edge stays at 500: the left one goes to 80 and the width grows to 420.
    QTest::newRow("left edge wider") << QPoint(0, 150) << QPoint(-20, 0) << QRect(80, 100, 420, 300);
    QTest::newRow("top edge lower") << QPoint(200, 1) << QPoint(0, 40) << QRect(100, 140, 400, 260);
    QTest::newRow("bottom right corner") << QPoint(398, 299) << QPoint(-100, -50) << QRect(100, 100, 300, 250);
    // 2, 2 is the innermost pixel of both borders. The bottom right corner stays at 500, 400, so
    // moving the top left to 110, 120 leaves 390 x 280.
    QTest::newRow("top left corner") << QPoint(2, 2) << QPoint(10, 20) << QRect(110, 120, 390, 280);
    // 400 - 380 would leave 20, so the width stops at 150 while the left edge stays.
    QTest::newRow("right edge held at minimum") << QPoint(399, 150) << QPoint(-380, 0) << QRect(100, 100, 150, 300);
    // 400 - 300 would leave 100, below 150, so the left edge stops at 500 - 150 = 350. Limiting
    // the size alone would put the window at 400 and push its right edge out.
    QTest::newRow("left edge held at minimum") << QPoint(1, 150) << QPoint(300, 0) << QRect(350, 100, 150, 300);
    // The drag goes past the bottom edge, where the height would turn negative; the top stops at
    // 400 - 120 = 280.
    QTest::newRow("top edge held at minimum") << QPoint(100, 0) << QPoint(0, 500) << QRect(100, 280, 400, 120);
}

void TestSuiForm::draggingTheBorderResizesTheWindow()
{
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, drag);
    QFETCH(QRect, expectedGeometry);

    SkinnedWindow skinned;
    skinned.window.setMinimumSize(150, 120);

    QTest::mousePress(skinned.frame, Qt::LeftButton, {}, pressAt);
    QTest::mouseMove(skinned.frame, pressAt + drag);
    QTest::mouseRelease(skinned.frame, Qt::LeftButton, {}, pressAt + drag);

    // Comparing the whole rectangle also catches an opposite edge that drifted.
    QCOMPARE(skinned.window.geometry(), expectedGeometry);
}

void TestSuiForm::doubleClickOnTheTitleBarChangesNothing()
{
    SkinnedWindow skinned;
    const QRect before = skinned.window.geometry();

    // The point lies in the title bar, where many window systems maximise on a double click; state
    // and geometry below show that this one does not.
    QTest::mouseDClick(skinned.frame, Qt::LeftButton, {}, QPoint(150, 12));

    QCOMPARE(skinned.window.geometry(), before);
    QVERIFY(skinned.window.isVisible());
    QCOMPARE(skinned.window.windowState(), Qt::WindowNoState);
    QCOMPARE(skinned.window.closeRequests, 0);
}

void TestSuiForm::styleReachesEveryChildButton_data()
{
    QTest::addColumn<TsuiUIStyle>("style");
    // WinXP has no row, because the buttons start with it and setting it would show no change.
    QTest::newRow("MacOS") << TsuiUIStyle::MacOS;
    QTest::newRow("DeepBlue") << TsuiUIStyle::DeepBlue;
    QTest::newRow("BlueGlass") << TsuiUIStyle::BlueGlass;
}

void TestSuiForm::styleReachesEveryChildButton()
{
    QFETCH(TsuiUIStyle, style);

    SkinnedWindow skinned;
    auto *direct = new TsuiButton(QStringLiteral("确定(&O)"), skinned.frame);
    auto *panel = new QWidget(skinned.frame);
    // One level deeper than the first button, so a frame that styled only its direct children
    // would fail here.
    auto *nested = new TsuiButton(QStringLiteral("取消(&C)"), panel);
    QCOMPARE(direct->uiStyle(), TsuiUIStyle::WinXP);

    skinned.frame->setUIStyle(style);

    QCOMPARE(skinned.frame->uiStyle(), style);
    QCOMPARE(direct->uiStyle(), style);
    QCOMPARE(nested->uiStyle(), style);

    auto *later = new TsuiButton(QStringLiteral("帮助(&H)"), skinned.frame);
    // A child added to a window already on screen stays hidden until it is shown. The style is
    // read after this step, with no second call of setUIStyle().
    later->show();
    QCOMPARE(later->uiStyle(), style);

    // Going back to the starting style checks that a button added late follows later changes too.
    skinned.frame->setUIStyle(TsuiUIStyle::WinXP);
    for (const TsuiButton *button : {direct, nested, later})
        QCOMPARE(button->uiStyle(), TsuiUIStyle::WinXP);
}

void TestSuiForm::titleBarGrowsWithTheTitleFont_data()
{
    QTest::addColumn<int>("smallPixels");
    QTest::addColumn<int>("largePixels");

    // With 15 pixels as the design size, 62% is 9.3, used as 9, 125% is 18.75, used as 19, and
    // 188% is 28.2, used as 28.
    QTest::newRow("62% to design") << 9 << 15;
    QTest::newRow("design to 125%") << 15 << 19;
    QTest::newRow("design to 188%") << 15 << 28;
}

void TestSuiForm::titleBarGrowsWithTheTitleFont()
{
    QFETCH(int, smallPixels);
    QFETCH(int, largePixels);

    installSongFontSubstitutes();
    SkinnedWindow skinned;
    auto *close = skinned.frame->findChild<QWidget *>(QStringLiteral("suiCloseButton"));
    QFont font(QStringLiteral("宋体"));

    font.setPixelSize(smallPixels);
    skinned.frame->setTitleFont(font);
    const int smallHeight = skinned.frame->titleBarHeight();
    // Kept as a number because close points to the same button throughout and its height changes
    // with the next font.
    const int smallButton = close->height();
    font.setPixelSize(largePixels);
    // The same frame gets a second font, so the title bar has to be laid out anew and not only
    // when the frame is made.
    skinned.frame->setTitleFont(font);
    const int largeHeight = skinned.frame->titleBarHeight();

    QVERIFY(smallHeight > smallPixels);
    QVERIFY2(largeHeight > smallHeight, qPrintable(QStringLiteral("%1 <= %2").arg(largeHeight).arg(smallHeight)));
    QVERIFY(close->height() > smallButton);
    // The title buttons stay inside the title bar band.
    const int border = skinned.frame->borderWidth();
    QVERIFY(close->geometry().top() >= border);
    // QRect::bottom() is the last row inside the rectangle, hence the strict comparison: with a
    // border of 3 and a bar of 20, the band is rows 3 to 22 and 22 still passes.
    QVERIFY(close->geometry().bottom() < border + largeHeight);
    QVERIFY(close->geometry().right() < skinned.frame->width() - border);
}

void TestSuiForm::childrenTakeEveryColourFromTheSkin_data()
{
    QTest::addColumn<TsuiUIStyle>("style");
    QTest::addColumn<bool>("darkHost"); // the host's palette dark when the frame is made, else dark later

    for (const TsuiUIStyle style :
         {TsuiUIStyle::WinXP, TsuiUIStyle::MacOS, TsuiUIStyle::DeepBlue, TsuiUIStyle::Protein, TsuiUIStyle::BlueGlass}) {
        // The row is named after the enum key, which needs the enum registered with Qt's
        // meta-object system.
        const QByteArray name = QMetaEnum::fromType<TsuiUIStyle>().valueToKey(int(style));
        QTest::newRow(name) << style << false;
        QTest::newRow(name + ", dark host") << style << true;
    }
}

// A list on the body shows the skin's colours whatever palette the host
// sets, before the frame is made or while it exists: no role of the host's
// mixes in.
void TestSuiForm::childrenTakeEveryColourFromTheSkin()
{
    QFETCH(TsuiUIStyle, style);
    QFETCH(bool, darkHost);

    const QPalette standard = QApplication::palette();
    // The application palette is shared by the whole process, and a failed QCOMPARE returns early.
    // The guard puts the old palette back on either path, so later rows do not start from the dark
    // one.
    const auto cleanup = qScopeGuard([&] { QApplication::setPalette(standard); });
    // The constructor takes the button and window colours and derives the other roles; the ones a
    // list uses most are then set by hand.
    QPalette dark(QColor(53, 53, 53), QColor(35, 35, 35));
    dark.setColor(QPalette::Base, QColor(25, 25, 25));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    if (darkHost)
        QApplication::setPalette(dark);
    // Made after the host's palette is set, so that in the dark host rows the frame meets the dark
    // colours at construction.
    SkinnedWindow skinned;
    skinned.frame->setBodyColor(QColor(239, 235, 222));
    skinned.frame->setUIStyle(style);
    // A plain widget sets no colours of its own, so its palette shows what the frame passes down.
    auto *list = new QWidget(skinned.frame);
    // A copy taken before the host's change, to compare with afterwards.
    const QPalette before = list->palette();
    // The host changes its palette while the frame exists.
    QApplication::setPalette(darkHost ? standard : dark);

    const TsuiLook look = lookOf(style);
    // The list colours come from the look of the style, so the test follows that table. Window is
    // the body colour set above, and WindowText is black whatever the style.
    const std::pair<QPalette::ColorRole, QColor> skin[] = {{QPalette::Window, QColor(239, 235, 222)},
                                                           {QPalette::WindowText, Qt::black},
                                                           {QPalette::Base, look.base},
                                                           {QPalette::Text, look.text},
                                                           {QPalette::Highlight, look.highlight},
                                                           {QPalette::HighlightedText, look.highlightedText}};
    for (const auto &[role, colour] : skin) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            QCOMPARE(list->palette().color(group, role), colour);
    }
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        // NoRole lies within the numeric range of roles but names no colour.
        if (role == QPalette::NoRole)
            continue;
        // The Disabled group has no fixed colours in the table above, so it is only required to
        // stay as it was. A role the frame left unset would be taken from the host and change
        // here.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QVERIFY2(list->palette().brush(group, QPalette::ColorRole(role)) == before.brush(group, QPalette::ColorRole(role)),
                     qPrintable(QStringLiteral("role %1 of group %2").arg(role).arg(group)));
        }
    }
}

// Set VARN_SKIN_GRAB to a file name to keep the picture for a look.
void TestSuiForm::paintsFrameTitleAndBody()
{
    installSongFontSubstitutes();
    QWidget window;
    window.resize(628, 408);
    auto *frame = new TsuiForm(&window);
    // The picture is of the frame alone, so its pixels count from the frame's corner: 622 x 405
    // with a border of 3 puts the right border at x 619 to 621 and the bottom one at y 402 to 404.
    frame->setGeometry(3, 0, 622, 405);
    frame->setCaption(QStringLiteral("选择检查项目"));
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(15);
    window.setFont(font);
    frame->setTitleFont(font);
    frame->setFrameColor(QColor(0, 44, 200));
    frame->setBorderWidth(3);
    frame->setBodyColor(QColor(239, 235, 222));
    auto *ok = new TsuiButton(QStringLiteral("确定(&O)"), frame);
    ok->setGeometry(413, 372, 86, 23);
    auto *cancel = new TsuiButton(QStringLiteral("取消(&C)"), frame);
    cancel->setGeometry(518, 372, 86, 23);
    window.show();
    ok->setFocus();

    const QImage picture = frame->grab().toImage();
    // Saved before the colour checks, so the picture is there when one of them fails.
    if (const QString path = qEnvironmentVariable("VARN_SKIN_GRAB"); !path.isEmpty())
        QVERIFY(picture.save(path));

    const int bar = frame->titleBarHeight();
    QCOMPARE(picture.pixelColor(1, 200), QColor(0, 44, 200));
    QCOMPARE(picture.pixelColor(620, 200), QColor(0, 44, 200));
    QCOMPARE(picture.pixelColor(300, 403), QColor(0, 44, 200));
    QCOMPARE(picture.pixelColor(300, 200), QColor(239, 235, 222));
    // The first row below the title bar: the border takes 3 rows and the bar the next ones, so the
    // body starts exactly here.
    QCOMPARE(picture.pixelColor(300, 3 + bar), QColor(239, 235, 222));
    const QColor band = picture.pixelColor(300, 3 + bar / 2);
    // The band's exact shade is left open; it only has to differ from both the frame and the body
    // colour.
    QVERIFY(band != QColor(0, 44, 200) && band != QColor(239, 235, 222));
    // The caption is white, at the left of the title bar. Its strokes blend
    // into the band, whose own red stays far below the light ones.
    const auto lightPixels = [&](int fromX, int toX) {
        int light = 0;
        for (int x = fromX; x < toX; ++x) {
            // Only the rows of the title bar count, so the light body below cannot add to the sum.
            for (int y = 3; y < 3 + bar; ++y)
                light += picture.pixelColor(x, y).red() >= 140;
        }
        return light;
    };
    // Six full-width characters at 15 pixels take about 90 pixels, which fits left of x 150. The
    // message gives the count found.
    QVERIFY2(lightPixels(3, 150) > 50, qPrintable(QString::number(lightPixels(3, 150))));
    // Finding none to the right of the caption also proves that the band itself stays under the
    // threshold of 140.
    QCOMPARE(lightPixels(200, 500), 0);
}

QTEST_MAIN(TestSuiForm)
#include "tst_suiform.moc"
