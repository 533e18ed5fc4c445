// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Every list of the sample database, shown at the screen width this run is
// given: no two items with different names may look alike, however their
// names are cut to fit their cells. Each cell is grabbed as painted, with
// no item current, and compared pixel for pixel.
#include "PickerFixture.h"
#include "SampleLists.h"

#include <QHash>
#include <QImage>
#include <QScrollBar>
#include <QTest>

using namespace Picker;

class DistinctNamesTest : public PickerTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void differentNamesLookDifferent_data();
    void differentNamesLookDifferent();
};

void DistinctNamesTest::differentNamesLookDifferent_data()
{
    QTest::addColumn<QStringList>("names");

    const QMap<int, QStringList> lists = SampleLists::byInstrument();
    for (auto it = lists.cbegin(); it != lists.cend(); ++it)
        QTest::addRow("instrument %d (%lld items)", it.key(), qlonglong(it->size())) << it.value();
}

void DistinctNamesTest::differentNamesLookDifferent()
{
    QFETCH(QStringList, names);

    recorder()->setPacket(packetOf(names));
    TargetEdit target(0);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    const ListProbe list = Picker::list();
    QCOMPARE(list.items(), names);
    QCOMPARE(list.itemIndex(), -1);

    // The part of the list that shows whole cells: inside the border, above the scroll bar.
    QWidget *widget = list.widget();
    const QScrollBar *bar = widget->findChild<QScrollBar *>();
    const int border = widget->property("borderWidth").toInt();
    const QRect shown = widget->rect().adjusted(border, border, -border, -border - (bar && bar->isVisible() ? bar->height() : 0));

    QHash<QByteArray, QString> nameOfLook;
    QStringList alike;
    for (int i = 0; i < names.size(); ++i) {
        if (!shown.contains(list.itemRect(i)))
            QMetaObject::invokeMethod(widget, "scrollToItem", Q_ARG(int, i));
        const QRect cell = list.itemRect(i);
        QVERIFY2(shown.contains(cell), qPrintable(names[i]));
        const QImage image = widget->grab(cell).toImage().convertToFormat(QImage::Format_ARGB32);
        const QByteArray look(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
        const auto found = nameOfLook.constFind(look);
        if (found == nameOfLook.cend())
            nameOfLook.insert(look, names[i]);
        else if (*found != names[i])
            alike << QStringLiteral("%1 | %2").arg(*found, names[i]);
    }
    QVERIFY2(alike.isEmpty(), qPrintable(QStringLiteral("look alike: ") + alike.join(QLatin1String("; "))));
}

QTEST_MAIN(DistinctNamesTest)
#include "tst_distinctnames.moc"
