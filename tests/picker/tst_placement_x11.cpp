// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The picker's placement on a real X server whose desktop has a panel:
// Qt's xcb platform reads the work area from _NET_WORKAREA, which
// varn-x11-desktop sets as a window manager does (run-on-xvfb.sh). Run once
// per screen size, panel side and scale factor; the environment says which:
//   VARN_X11_WORKAREA      the work area in the server's pixels, "x,y,width,height"
//   VARN_X11_PANEL         the panel, "side:pixels"
//   VARN_EXPECTED_DEFAULT  where the window goes with nothing stored, unscaled
//   QT_SCALE_FACTOR        Qt's scale, 1 where unset
//
// Every row checks the window where the server has it: wholly inside the
// work area, not one pixel of it outside.
#include "PickerFixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <memory>

using namespace Picker;

namespace {

const QString section = placementSection();
const QStringList keys = placementKeys();
// A row's stored height that the window's minimum height replaces.
constexpr int theMinimum = -1;

QRect rectFromEnvironment(const char *name)
{
    const QStringList parts = qEnvironmentVariable(name).split(u',');
    if (parts.size() != 4)
        return {};
    return QRect(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt(), parts.at(3).toInt());
}

qreal scaleFactor()
{
    bool ok = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? factor : 1;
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
    const Translation origin(
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr),
        &std::free);
    return origin ? QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height) : QRect();
}

// The work area as Qt reports it, in device-independent pixels.
QRect workArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The window moved into the reported work area as the rectangles go, its
// size capped to it.
QRect movedIn(const QRect &window)
{
    const QRect a = workArea();
    const QSize size = window.size().boundedTo(a.size());
    return QRect(std::clamp(window.left(), a.left(), a.right() + 1 - size.width()),
                 std::clamp(window.top(), a.top(), a.bottom() + 1 - size.height()), size.width(), size.height());
}

// The design-time placement scaled as the picker scales by the screen's width.
QRect scaledDefault()
{
    const int percent = int(std::nearbyint(QGuiApplication::primaryScreen()->geometry().width() * 100.0 / 1024));
    const auto scaled = [percent](int value) { return int(std::lround(value * percent / 100.0)); };
    return QRect(scaled(200), scaled(150), scaled(630), scaled(433));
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
    const QRect deviceWorkArea = rectFromEnvironment("VARN_X11_WORKAREA");
    QVERIFY2(deviceWorkArea.isValid(), "VARN_X11_WORKAREA is not x,y,width,height");
    QVERIFY(rectFromEnvironment("VARN_EXPECTED_DEFAULT").isValid());
    const QScreen *screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->devicePixelRatio(), scaleFactor());
    // What the desktop advertises is what Qt reports, each value in its own
    // pixels, and it is smaller than the screen.
    const auto reported = [](int value) { return qRound(value / scaleFactor()); };
    QCOMPARE(workArea(), QRect(reported(deviceWorkArea.x()), reported(deviceWorkArea.y()), reported(deviceWorkArea.width()),
                               reported(deviceWorkArea.height())));
    QVERIFY(workArea() != screen->geometry());
    QVERIFY(screen->geometry().contains(workArea()));
}

void PlacementX11Test::insideTheWorkArea_data()
{
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<QRect>("expected"); // a height of theMinimum for the window's minimum height
    QTest::addColumn<bool>("exact"); // or moved in as far as it takes, and not a pixel further

    const QRect a = workArea();
    const bool unscaled = scaleFactor() == 1;
    const auto stored = [](const QRect &r) { return QVariantList{r.left(), r.top(), r.width(), r.height()}; };
    const QVariant none;

    const QRect unscaledDefault = rectFromEnvironment("VARN_EXPECTED_DEFAULT");
    QTest::newRow("nothing stored") << QVariantList{none, none, none, none}
                                    << (unscaled ? unscaledDefault : movedIn(scaledDefault())) << unscaled;
    QTest::newRow("stored larger than the work area") << stored({376, 282, 3000, 2000}) << a << unscaled;
    const QRect inside(a.left() + 20, a.top() + 20, a.width() / 2, a.height() / 2);
    QTest::newRow("stored inside") << stored(inside) << inside << true;
    QTest::newRow("stored at the work area's edges") << stored(a) << a << unscaled;
    // Stored at another scale: where the window went unscaled.
    QTest::newRow("stored unscaled") << stored(unscaledDefault) << movedIn(unscaledDefault) << unscaled;

    // A window stored 100 pixels past each edge, the panel's among them,
    // keeps its size and comes back to just inside that edge; so does one
    // wholly beyond an edge, and one that no screen shows.
    const auto shifted = [&](int dx, int dy) { return inside.translated(dx, dy); };
    const QRect pastLeft = shifted(-inside.left() + a.left() - 100, 0);
    const QRect pastTop = shifted(0, -inside.top() + a.top() - 100);
    const QRect pastRight = shifted(a.right() + 100 - inside.right(), 0);
    const QRect pastBottom = shifted(0, a.bottom() + 100 - inside.bottom());
    QTest::newRow("stored past the left edge") << stored(pastLeft) << movedIn(pastLeft) << unscaled;
    QTest::newRow("stored past the top edge") << stored(pastTop) << movedIn(pastTop) << unscaled;
    QTest::newRow("stored past the right edge") << stored(pastRight) << movedIn(pastRight) << unscaled;
    QTest::newRow("stored past the bottom edge") << stored(pastBottom) << movedIn(pastBottom) << unscaled;
    QRect beyond(inside);
    const QString side = panelSide();
    if (side == QLatin1String("bottom"))
        beyond.moveTop(a.bottom() + 1);
    else if (side == QLatin1String("top"))
        beyond.moveBottom(a.top() - 1);
    else if (side == QLatin1String("left"))
        beyond.moveRight(a.left() - 1);
    else
        beyond.moveLeft(a.right() + 1);
    QTest::newRow("stored beyond the panel's edge") << stored(beyond) << movedIn(beyond) << unscaled;
    QTest::newRow("stored where no screen shows it")
        << stored({5000, 5000, 630, 433}) << movedIn({5000, 5000, 630, 433}) << unscaled;

    // Heights no window can be shown at: the minimum, which is written back.
    for (const int height : {0, 1, 20, 40}) {
        QTest::addRow("stored height %d", height) << QVariantList{inside.left(), inside.top(), inside.width(), height}
                                                  << QRect(inside.left(), inside.top(), inside.width(), theMinimum) << true;
    }
}

void PlacementX11Test::insideTheWorkArea()
{
    QFETCH(QVariantList, stored);
    QFETCH(QRect, expected);
    QFETCH(bool, exact);

    for (int i = 0; i < 4; ++i) {
        if (stored.at(i).isValid())
            recorder()->setIniValue(section, keys.at(i), QString::number(stored.at(i).toInt()));
    }
    TargetEdit target(1);
    QRect shown;
    QRect onTheServer;
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        if (expected.height() == theMinimum) {
            QVERIFY(window()->minimumHeight() > 40);
            expected.setHeight(window()->minimumHeight());
        }
        // Qt scales the window's position and size each by itself.
        shown = window()->geometry();
        const auto device = [](int value) { return qRound(value * scaleFactor()); };
        QTRY_COMPARE(serverGeometry(window()),
                     QRect(device(shown.x()), device(shown.y()), device(shown.width()), device(shown.height())));
        onTheServer = serverGeometry(window());
        QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
    }));
    QVERIFY2(rectFromEnvironment("VARN_X11_WORKAREA").contains(onTheServer),
             qPrintable(QStringLiteral("the server has the window at %1,%2 %3x%4")
                            .arg(onTheServer.x())
                            .arg(onTheServer.y())
                            .arg(onTheServer.width())
                            .arg(onTheServer.height())));
    if (exact) {
        QCOMPARE(shown, expected);
    } else {
        // Where the scale leaves the work area's last device pixel in doubt,
        // the window stops a device-independent pixel short of that edge.
        QVERIFY(workArea().contains(shown));
        const QMargins apart(shown.left() - expected.left(), shown.top() - expected.top(), expected.right() - shown.right(),
                             expected.bottom() - shown.bottom());
        for (const int distance : {apart.left(), apart.top(), apart.right(), apart.bottom()})
            QVERIFY2(std::abs(distance) <= 1,
                     qPrintable(QStringLiteral("%1 pixels from where the window was expected").arg(distance)));
    }
    QCOMPARE(recorder()->log(QStringLiteral("Varn.Common.setIniInfo")), placementWrites(shown));
}

QTEST_MAIN(PlacementX11Test)
#include "tst_placement_x11.moc"
