// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The picker's colours as a tired eye meets them, measured from the pixels
// of its window in every display style, with the host's palette as it comes
// and with a dark one: text on the current row's highlight stands out by
// 4.5:1 at least (WCAG 2.1, 1.4.3), and what shows a state by 3:1 against
// what surrounds it (1.4.11): the current row's frame while the list lacks
// the focus, the focused button's focus ring, the check boxes' borders. The
// colours come from the skin alone, so the dark palette changes none.
#include "ContrastRatio.h"
#include "PickerFixture.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>

using namespace Picker;

namespace {

const QStringList fiveItems{"血常规", "尿常规", "肝功能", "肾功能", "血脂四项"};
constexpr int ticked[] = {1, 3};
constexpr int current = 2; // between the ticked ones, in the same column

// A colour that tells a state, and the colours around it that it must stand out from.
struct Measure
{
    const char *what;
    double least;
    QColor colour;
    QList<QColor> around;
};

QPalette darkPalette()
{
    QPalette dark(QColor(53, 53, 53), QColor(35, 35, 35));
    dark.setColor(QPalette::Base, QColor(25, 25, 25));
    dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    return dark;
}

QImage grabbed()
{
    return window()->grab().toImage();
}

// The pixel of row y from left to right that stands out most from background.
QColor mostDistinct(const QImage &image, int left, int right, int y, const QColor &background)
{
    QColor found = background;
    for (int x = left; x <= right; ++x) {
        const QColor pixel = image.pixelColor(x, y);
        if (contrastRatio(pixel, background) > contrastRatio(found, background))
            found = pixel;
    }
    return found;
}

// Text on the highlight of the current item, and the check boxes, while the list has the focus.
QList<Measure> withTheListFocused(const QImage &image)
{
    const ListProbe list = Picker::list();
    const QPoint at = list.widget()->mapTo(window(), QPoint());
    const QRect cell = list.itemRect(current).translated(at);
    const QRect textArea = cell.adjusted(list.checkWidth(), 0, 0, 0);
    const QColor highlight = image.pixelColor(textArea.right() - 1, textArea.center().y());
    QColor text = highlight;
    for (int y = textArea.top(); y <= textArea.bottom(); ++y) {
        const QColor darkest = mostDistinct(image, textArea.left(), textArea.right(), y, highlight);
        if (contrastRatio(darkest, highlight) > contrastRatio(text, highlight))
            text = darkest;
    }
    // The boxes' left edges, on the row's background.
    const auto boxBorder = [&](int index, const char *what) {
        const QRect zone(list.itemRect(index).translated(at).topLeft(), QSize(list.checkWidth(), cell.height()));
        const QColor background = image.pixelColor(zone.left(), zone.center().y());
        return Measure{what, 3.0, mostDistinct(image, zone.left(), zone.center().x(), zone.center().y(), background), {background}};
    };
    return {{"text on the current item's highlight", 4.5, text, {highlight}},
            boxBorder(0, "an unticked box's border"),
            boxBorder(ticked[0], "a ticked box's border")};
}

// The current item without the focus, and the focused OK button.
QList<Measure> withTheButtonFocused(const QImage &image)
{
    const ListProbe list = Picker::list();
    const QRect cell = list.itemRect(current).translated(list.widget()->mapTo(window(), QPoint()));
    // Past the end of the short name, on the frame's top and right edges.
    const int x = cell.right() - 2;
    const QColor frame = image.pixelColor(x, cell.top());
    const QList<QColor> aroundFrame{image.pixelColor(x, cell.top() - 1), // the ticked item above
                                    image.pixelColor(x, cell.top() + 2), // its own fill
                                    image.pixelColor(cell.right() + 1, cell.center().y())}; // the next column
    QWidget *ok = button("btnSure");
    const QRect face = QRect(ok->mapTo(window(), QPoint()), ok->size());
    const int y = face.center().y();
    const QList<QColor> aroundRing{image.pixelColor(face.left() - 2, y), // the body
                                   image.pixelColor(face.left() + 5, y)}; // the face inside the ring
    // The ring is two pixels wide, two pixels inside the button's edge.
    return {{"the current item's frame without the focus", 3.0, frame, aroundFrame},
            {"the focused button's focus ring", 3.0, image.pixelColor(face.left() + 2, y), aroundRing},
            {"the focused button's focus ring", 3.0, image.pixelColor(face.left() + 3, y), aroundRing}};
}

// Everything measured in one pick: the list focused, then OK.
QList<Measure> measure()
{
    QList<Measure> measures;
    TargetEdit target(1, QStringLiteral("尿常规;肾功能"));
    const bool picked = pick(&target, QStringLiteral("1"), [&] {
        QApplication::setActiveWindow(window());
        QVERIFY(QTest::qWaitForWindowActive(window()));
        QWidget *list = Picker::list().widget();
        QTRY_VERIFY(list->hasFocus());
        for (int i = 0; i <= current; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(Picker::list().itemIndex(), current);
        QCOMPARE(Picker::list().checkedItems(), (QStringList{"尿常规", "肾功能"}));
        measures += withTheListFocused(grabbed());
        QTest::keyClick(list, Qt::Key_Tab);
        QTRY_VERIFY(button("btnSure")->hasFocus());
        measures += withTheButtonFocused(grabbed());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    return picked ? measures : QList<Measure>{};
}

} // namespace

class ContrastTest : public PickerTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void everyStateStandsOut_data();
    void everyStateStandsOut();
};

void ContrastTest::init()
{
    PickerTestCase::init();
    recorder()->setPacket(packetOf(fiveItems));
}

void ContrastTest::everyStateStandsOut_data()
{
    QTest::addColumn<int>("style");

    QTest::newRow("0 WinXP") << 0;
    QTest::newRow("1 MacOS") << 1;
    QTest::newRow("2 DeepBlue") << 2;
    QTest::newRow("3 Protein") << 3;
    QTest::newRow("4 BlueGlass") << 4;
}

void ContrastTest::everyStateStandsOut()
{
    QFETCH(int, style);

    recorder()->setDisplayStyle(style);
    const QList<Measure> asTheHostComes = measure();
    QCOMPARE(asTheHostComes.size(), 6);
    QStringList measured;
    for (const Measure &m : asTheHostComes) {
        double lowest = 21;
        for (const QColor &around : m.around) {
            const double ratio = contrastRatio(m.colour, around);
            QVERIFY2(ratio >= m.least, qPrintable(QStringLiteral("%1: %2 against %3 is %4:1, less than %5:1")
                                                      .arg(QLatin1String(m.what), m.colour.name(), around.name())
                                                      .arg(ratio, 0, 'f', 2)
                                                      .arg(m.least)));
            lowest = std::min(lowest, ratio);
        }
        measured << QStringLiteral("%1 %2:1").arg(QLatin1String(m.what)).arg(lowest, 0, 'f', 2);
    }
    // The figures the README gives.
    qInfo("%s", qPrintable(measured.join(QStringLiteral("; "))));

    // A host with a dark palette changes none of the picker's colours.
    const QPalette standard = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(standard); });
    QApplication::setPalette(darkPalette());
    FreeVarnImeWindow();
    const QList<Measure> withADarkHost = measure();
    QCOMPARE(withADarkHost.size(), asTheHostComes.size());
    for (qsizetype i = 0; i < withADarkHost.size(); ++i) {
        QCOMPARE(withADarkHost.at(i).colour, asTheHostComes.at(i).colour);
        QCOMPARE(withADarkHost.at(i).around, asTheHostComes.at(i).around);
    }
}

QTEST_MAIN(ContrastTest)
#include "tst_contrast.moc"
