// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The picker under a Wayland compositor, which places the windows of its
// clients itself and reports them at 0,0: the stored size is applied and
// saved, the stored position is never overwritten, dragging invents no
// position, and the picker stays above the host's window as its transient.
#include "PickerFixture.h"

#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

using namespace Picker;

namespace {

// Checks the picker's window geometry, keyboard use and parenting by driving it as a user would.
// The geometry tests let the picker open and close, then compare the setIniInfo calls the recorder
// logged with the four lines expected; most of them first put a geometry into the recorder's ini
// values. The item list is set anew before each test, and the tests cover both a target of show
// mode 1, run through pick(), and one of show mode 0, shown with ShowVarnImeWindow().
const QString section = QStringLiteral("选择检查收费项目");
const QStringList keys{QStringLiteral("FormLeft"), QStringLiteral("FormTop"), QStringLiteral("FormWidth"),
                       QStringLiteral("FormHeight")};
const QStringList items{QStringLiteral("血常规"), QStringLiteral("尿常规"), QStringLiteral("肝功能")};

// Takes left, top, width and height in the order of keys, and needs all four: at() asserts on an
// index out of range. The numbers are stored as strings.
void store(const QList<int> &values)
{
    for (int i = 0; i < 4; ++i)
        recorder()->setIniValue(section, keys.at(i), QString::number(values.at(i)));
}

// The expected log, one line per key in the order of keys. With 317 as the first value, the first
// line ends in "FormLeft,317)".
QStringList writesOf(const QList<int> &values)
{
    QStringList lines;
    for (int i = 0; i < 4; ++i)
        lines.append(QStringLiteral("Varn.Common.setIniInfo(%1,%2,%3)").arg(section, keys.at(i)).arg(values.at(i)));
    return lines;
}

// Since the whole list is compared with writesOf(), a missing, repeated or reordered write fails a
// test just as a wrong number does.
QStringList writes()
{
    return recorder()->log(QStringLiteral("Varn.Common.setIniInfo"));
}

} // namespace

class WaylandTest : public PickerTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Hides the base class's init(), so it has to call it itself. Qt Test runs it before every
    // test function and every data row.
    void init()
    {
        PickerTestCase::init();
        recorder()->setPacket(packetOf(items));
    }

    void storedPositionKeptOnEveryClose_data();
    void storedPositionKeptOnEveryClose();
    void nothingStoredSavesTheDefaultPosition();
    void sizeAppliedAndSaved();
    void draggingInventsNoPosition();
    void wholePickByKeyboard();
    void modelessPickerIsTransientForTheHostWindow();
};

void WaylandTest::initTestCase()
{
    // The file's existence alone decides the skip, and its text becomes the reason. A skip here
    // leaves out all the tests of the class. Without that file, the platform check below fails the
    // run if Qt loaded another platform plugin.
    QFile unavailable(qEnvironmentVariable("VARN_WESTON_STATE") + QStringLiteral("/unavailable"));
    if (unavailable.open(QIODevice::ReadOnly))
        QSKIP(qPrintable(QStringLiteral("no Wayland compositor to test on: ") + QString::fromUtf8(unavailable.readAll()).trimmed()));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
}

void WaylandTest::storedPositionKeptOnEveryClose_data()
{
    QTest::addColumn<QString>("how");

    for (const char *how : {"OK", "Cancel", "Escape", "Enter", "title bar close", "modeless title bar close"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

void WaylandTest::storedPositionKeptOnEveryClose()
{
    QFETCH(QString, how);

    store({317, 241, 700, 500});
    // The last branch serves both title bar rows, whose names differ only in the show mode they
    // lead to.
    const auto close = [&] {
        QWidget *list = Picker::list().widget();
        if (how == QLatin1String("OK"))
            QTest::mouseClick(button("btnSure"), Qt::LeftButton);
        else if (how == QLatin1String("Cancel"))
            QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
        else if (how == QLatin1String("Escape"))
            QTest::keyClick(list, Qt::Key_Escape);
        else if (how == QLatin1String("Enter"))
            QTest::keyClick(list, Qt::Key_Return);
        else
            QTest::mouseClick(window()->findChild<QWidget *>(QStringLiteral("suiCloseButton")), Qt::LeftButton);
    };
    // Only the row whose name starts with "modeless" gets show mode 0. There the test closes the
    // picker itself after the show call; in the other rows the closing has to happen inside the
    // callback given to pick().
    TargetEdit target(how.startsWith(QLatin1String("modeless")) ? 0 : 1);
    if (target.showMode() == 0) {
        QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        close();
    } else {
        QVERIFY(pick(&target, QStringLiteral("1"), [&] {
            QVERIFY(QTest::qWaitForWindowExposed(window()));
            close();
        }));
    }
    QVERIFY(!window()->isVisible());
    QCOMPARE(writes(), writesOf({317, 241, 700, 500}));
}

void WaylandTest::nothingStoredSavesTheDefaultPosition()
{
    TargetEdit target(1);
    QVERIFY(pick(&target, QStringLiteral("1"), [] { QTest::mouseClick(button("suiButton2"), Qt::LeftButton); }));
    // With no store() before it, the picker saves its defaults: left 200, top 150, width 630,
    // height 433.
    QCOMPARE(writes(), writesOf({200, 150, 630, 433}));
}

void WaylandTest::sizeAppliedAndSaved()
{
    // A negative left and a top of 5000 must come back unchanged, so the test would catch a picker
    // that moves a stored position onto the screen. Only the size may differ: 640 by 480 when
    // shown, 720 by 520 when saved.
    store({-40, 5000, 640, 480});
    TargetEdit target(1);
    QSize shown;
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        // Read before the resize, because afterwards the applied size can no longer be told from
        // the user's.
        shown = window()->size();
        // The user makes it larger; the compositor leaves the place alone.
        window()->resize(720, 520);
        QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
    }));
    QCOMPARE(shown, QSize(640, 480));
    QCOMPARE(writes(), writesOf({-40, 5000, 720, 520}));
}

void WaylandTest::draggingInventsNoPosition()
{
    store({317, 241, 700, 500});
    TargetEdit target(0);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    QWidget *picker = window();
    QVERIFY(QTest::qWaitForWindowExposed(picker));
    const QPoint before = picker->pos();
    QWidget *frame = picker->findChild<QWidget *>(QStringLiteral("suiForm1"));
    // Ten pixels below the frame's top edge, halfway across. The drag ends 150 to the right and 90
    // down, at a height of 100 in the frame.
    const QPoint onTitle(frame->width() / 2, 10);
    QTest::mousePress(frame, Qt::LeftButton, {}, onTitle);
    QTest::mouseMove(frame, onTitle + QPoint(150, 90));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, onTitle + QPoint(150, 90));
    QCOMPARE(picker->pos(), before);
    picker->close();
    QCOMPARE(writes(), writesOf({317, 241, 700, 500}));
}

void WaylandTest::wholePickByKeyboard()
{
    // The target already holds the second item, and the result has all three in the order of
    // items: the keys add to the existing text, and the order of picking does not show. The
    // letters "ggn" are the pinyin initials of the third item.
    TargetEdit target(1, QStringLiteral("尿常规"));
    QVERIFY(pick(&target, QStringLiteral("1"), [] {
        QWidget *list = Picker::list().widget();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Space);
        QTest::keyClicks(list, QStringLiteral("ggn"));
        QTest::keyClick(list, Qt::Key_Return);
    }));
    QCOMPARE(target.text(), QStringLiteral("血常规;尿常规;肝功能"));
}

void WaylandTest::modelessPickerIsTransientForTheHostWindow()
{
    QWidget host;
    // Allocated on the heap because adding it to the layout makes host its parent, which deletes
    // it.
    auto *target = new TargetEdit(0);
    (new QVBoxLayout(&host))->addWidget(target);
    // The host is shown first since windowHandle() is null until a widget has a native window, and
    // the comparison below needs the real one.
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(ShowVarnImeWindow(target, QStringLiteral("1")));
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QCOMPARE(window()->windowHandle()->transientParent(), host.windowHandle());
}

QTEST_MAIN(WaylandTest)
#include "tst_wayland.moc"
