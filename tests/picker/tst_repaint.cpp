// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// What the picker's window shows after partial repaints is what a fresh
// drawing of the same state shows, at whole device pixel ratios (the test
// runs with QT_SCALE_FACTOR 2 and 3): nothing an item draws reaches outside
// the part of the window that is repainted when it changes, and the skin's
// buttons repaint their hover face after the host changed the style.
#include "PickerFixture.h"

#include <QApplication>
#include <QBackingStore>
#include <QScreen>
#include <QStyle>
#include <QTest>

using namespace Picker;

namespace {

// The window as the backing store holds it, which is what the screen shows.
QImage onScreen(QWidget *window)
{
    QPaintDevice *device = window->backingStore()->paintDevice();
    if (device->devType() != QInternal::Image)
        return {};
    return static_cast<QImage *>(device)->copy().convertToFormat(QImage::Format_RGB32);
}

// The same window drawn afresh, every widget at once.
QImage drawnAfresh(QWidget *window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect differences(const QImage &a, const QImage &b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The many cut names of the microbiology list: more columns than show.
QStringList names()
{
    QStringList names;
    for (int i = 0; i < 120; ++i)
        names << QStringLiteral("头孢哌酮/舒巴坦%1(K-B法)").arg(i);
    return names;
}

} // namespace

class RepaintTest : public PickerTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void showsWhatAFreshDrawingShows_data();
    void showsWhatAFreshDrawingShows();

private:
    QString m_defaultStyle;
};

void RepaintTest::initTestCase()
{
    const double ratio = qEnvironmentVariable("VARN_EXPECTED_RATIO", QStringLiteral("1")).toDouble();
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), ratio);
    // The logical screen is the design's, so the picker is not scaled.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().width(), 1024);
    m_defaultStyle = QApplication::style()->name();
}

void RepaintTest::cleanup()
{
    QApplication::setStyle(m_defaultStyle);
    PickerTestCase::cleanup();
}

void RepaintTest::showsWhatAFreshDrawingShows_data()
{
    QTest::addColumn<QString>("steps");

    // The list has the focus, its item 2 current and items 1 and 3 ticked.
    QTest::newRow("focus out and in") << "away back";
    QTest::newRow("End") << "End";
    QTest::newRow("Tab to OK") << "Tab";
    QTest::newRow("Tab round to the list") << "Tab Tab Tab";
    QTest::newRow("End, focus out and in, Up") << "End away back Up";
    QTest::newRow("hover over OK after a style change") << "style hover";
    QTest::newRow("press on Cancel after a style change") << "style press";
}

void RepaintTest::showsWhatAFreshDrawingShows()
{
    QFETCH(QString, steps);

    recorder()->setPacket(packetOf(names()));
    TargetEdit target(0);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    QWidget *picker = window();
    QVERIFY(QTest::qWaitForWindowActive(picker));
    const ListProbe list = Picker::list();
    QTRY_VERIFY(list.widget()->hasFocus());
    list.setChecked(1, true);
    list.setChecked(3, true);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(list.widget(), Qt::Key_Down);
    QCOMPARE(list.itemIndex(), 2);
    QWidget other;
    other.setGeometry(700, 600, 100, 100);

    for (const QString &step : steps.split(u' ')) {
        if (step == QLatin1String("away")) {
            other.show();
            QApplication::setActiveWindow(&other);
            QVERIFY(QTest::qWaitForWindowActive(&other));
        } else if (step == QLatin1String("back")) {
            QApplication::setActiveWindow(picker);
            QVERIFY(QTest::qWaitForWindowActive(picker));
            QTRY_VERIFY(list.widget()->hasFocus());
        } else if (step == QLatin1String("style")) {
            QApplication::setStyle(QStringLiteral("Windows"));
        } else if (step == QLatin1String("hover")) {
            QWidget *ok = button("btnSure");
            // Into the window first, as a pointer comes.
            QTest::mouseMove(picker->windowHandle(), QPoint(1, 1));
            QTest::mouseMove(picker->windowHandle(), ok->mapTo(picker, ok->rect().center()));
            QTRY_VERIFY(ok->underMouse());
        } else if (step == QLatin1String("press")) {
            QWidget *cancel = button("suiButton2");
            QTest::mousePress(cancel, Qt::LeftButton, {}, cancel->rect().center());
        } else {
            QTest::keyClick(QApplication::focusWidget(), step == QLatin1String("Tab")   ? Qt::Key_Tab
                                                         : step == QLatin1String("End") ? Qt::Key_End
                                                                                        : Qt::Key_Up);
        }
        QCoreApplication::processEvents();
        const QImage shown = onScreen(picker);
        const QImage fresh = drawnAfresh(picker);
        QCOMPARE(shown.size(), fresh.size());
        if (const QRect box = differences(shown, fresh); !box.isEmpty()) {
            shown.save(QStringLiteral("shown.png"));
            fresh.save(QStringLiteral("fresh.png"));
            QFAIL(qPrintable(QStringLiteral("after %1, the window shows other device pixels than a fresh drawing in %2,%3 %4x%5 "
                                            "(shown.png, fresh.png)")
                                 .arg(step)
                                 .arg(box.x())
                                 .arg(box.y())
                                 .arg(box.width())
                                 .arg(box.height())));
        }
    }
    if (steps.endsWith(QLatin1String("press")))
        QTest::mouseRelease(button("suiButton2"), Qt::LeftButton);
}

QTEST_MAIN(RepaintTest)
#include "tst_repaint.moc"
