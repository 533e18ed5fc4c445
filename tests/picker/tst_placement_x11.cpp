// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The picker's placement on a real X server whose desktop has a panel:
// Qt's xcb platform reads the work area from _NET_WORKAREA, which
// varn-x11-desktop sets as a window manager does (run-on-xvfb.sh). Run once
// per screen size and panel side; the environment says which:
//   VARN_X11_WORKAREA      the work area, "x,y,width,height"
//   VARN_X11_PANEL         the panel, "side:pixels"
//   VARN_EXPECTED_DEFAULT  where the window goes with nothing stored
#include "PickerFixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

using namespace Picker;

namespace {

const QString section = placementSection();
const QStringList keys = placementKeys();

QRect rectFromEnvironment(const char *name)
{
    const QStringList parts = qEnvironmentVariable(name).split(u',');
    if (parts.size() != 4)
        return {};
    return QRect(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt(), parts.at(3).toInt());
}

// Where the X server has the window: its position on the root window and its size.
QRect serverGeometry(const QWidget *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11->connection();
    const auto id = xcb_window_t(window->winId());
    using Geometry = std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)>;
    using Translation = std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)>;
    const Geometry geometry(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    if (!geometry)
        return {};
    const Translation origin(xcb_translate_coordinates_reply(
                                 connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr),
                             &std::free);
    return origin ? QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height) : QRect();
}

QString panelSide()
{
    return qEnvironmentVariable("VARN_X11_PANEL").section(u':', 0, 0);
}

} // namespace

class PlacementX11Test : public PickerTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void insideTheWorkArea_data();
    void insideTheWorkArea();
};

void PlacementX11Test::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QRect workArea = rectFromEnvironment("VARN_X11_WORKAREA");
    QVERIFY2(workArea.isValid(), "VARN_X11_WORKAREA is not x,y,width,height");
    QVERIFY(rectFromEnvironment("VARN_EXPECTED_DEFAULT").isValid());
    const QScreen *screen = QGuiApplication::primaryScreen();
    // What the desktop advertises is what Qt reports, and it is smaller than the screen.
    QCOMPARE(screen->availableGeometry(), workArea);
    QVERIFY(workArea != screen->geometry());
    QVERIFY(screen->geometry().contains(workArea));
}

void PlacementX11Test::insideTheWorkArea_data()
{
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<QRect>("expected");

    const QRect a = rectFromEnvironment("VARN_X11_WORKAREA");
    const QString side = panelSide();
    const auto stored = [](const QRect &r) { return QVariantList{r.left(), r.top(), r.width(), r.height()}; };
    const QVariant none;

    QTest::newRow("nothing stored") << QVariantList{none, none, none, none} << rectFromEnvironment("VARN_EXPECTED_DEFAULT");
    QTest::newRow("stored larger than the work area") << stored({376, 282, 3000, 2000}) << a;
    const QRect fits(a.left() + 20, a.top() + 20, 700, 500);
    QTest::newRow("stored, fits") << stored(fits) << fits;

    // A window that fits, stored reaching 100 pixels over the panel's edge,
    // stays where it was stored; one stored wholly beyond that edge, which
    // the work area does not show, comes back to just inside it.
    QRect over(fits);
    QRect beyond(a.left() + 100, a.top() + 100, 630, 433);
    QRect back(beyond);
    if (side == QLatin1String("bottom")) {
        over.moveBottom(a.bottom() + 100);
        beyond.moveTop(a.bottom() + 1);
        back.moveBottom(a.bottom());
    } else if (side == QLatin1String("top")) {
        over.moveTop(a.top() - 100);
        beyond.moveBottom(a.top() - 1);
        back.moveTop(a.top());
    } else if (side == QLatin1String("left")) {
        over.moveLeft(a.left() - 100);
        beyond.moveRight(a.left() - 1);
        back.moveLeft(a.left());
    } else {
        over.moveRight(a.right() + 100);
        beyond.moveLeft(a.right() + 1);
        back.moveRight(a.right());
    }
    QTest::newRow("stored, fits, reaches over the panel") << stored(over) << over;
    QTest::newRow("stored beyond the panel's edge") << stored(beyond) << back;
    QTest::newRow("stored where no screen shows it") << stored({5000, 5000, 630, 433})
                                                     << QRect(a.right() + 1 - 630, a.bottom() + 1 - 433, 630, 433);
}

void PlacementX11Test::insideTheWorkArea()
{
    QFETCH(QVariantList, stored);
    QFETCH(QRect, expected);

    for (int i = 0; i < 4; ++i) {
        if (stored.at(i).isValid())
            recorder()->setIniValue(section, keys.at(i), QString::number(stored.at(i).toInt()));
    }
    TargetEdit target(1);
    QRect shown;
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTRY_COMPARE(serverGeometry(window()), expected);
        shown = window()->geometry();
        QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
    }));
    QCOMPARE(shown, expected);
    QCOMPARE(recorder()->log(QStringLiteral("Varn.Common.setIniInfo")), placementWrites(expected));
}

QTEST_MAIN(PlacementX11Test)
#include "tst_placement_x11.moc"
