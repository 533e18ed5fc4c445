// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Filling the list on every show: the items of the instrument in row order,
// ticked from the host control's text.
#include "PickerFixture.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QTest>

using namespace Picker;

// Each test hands the recorder an answer for the item query, shows the picker and compares the
// list's items and ticks with what that answer and the host's text call for. The answer has to be
// set before the show, because the show runs the query. Tests with show mode 1 check inside the
// callback given to pick, while the dialog is open, and end it with suiButton2; with mode 0 the
// show returns and the test reads the open window. The _data functions supply the rows for the
// tests they are named after.
class LoadItemsTest : public PickerTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void ticksFromInitialText_data();
    void ticksFromInitialText();
    void readsExamNameInAnyCaseAndKeepsRowOrder();
    void modelessShowTicksFromTheLastModalPick();
    void listFollowsTheDatabaseBetweenShows();
    void failuresReachTheGuard_data();
    void failuresReachTheGuard();
    void firstTickedItemInView_data();
    void firstTickedItemInView();
};

void LoadItemsTest::ticksFromInitialText_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("initialText");
    QTest::addColumn<QStringList>("ticked");

    // Ticks are reported in row order, not in the order of the text: "C;A" gives A, C.
    QTest::newRow("two of three") << QStringList{"A", "B", "C"} << "C;A" << QStringList{"A", "C"};
    QTest::newRow("nothing named") << QStringList{"A", "B"} << "" << QStringList{};
    QTest::newRow("token naming nothing") << QStringList{"A", "B"} << "A;Z" << QStringList{"A"};
    QTest::newRow("leading separator names the empty item") << QStringList{"", "A"} << ";A" << QStringList{"", "A"};
    // A separator ends a name, so "A;" holds just A, while ";A" above holds an empty name and then
    // A.
    QTest::newRow("final separator names no empty item") << QStringList{"", "A"} << "A;" << QStringList{"A"};
    QTest::newRow("adjacent separators") << QStringList{"A", "", "B"} << "A;;B" << QStringList{"A", "", "B"};
    QTest::newRow("blank is part of the name") << QStringList{"A", " A", "A "} << " A" << QStringList{" A"};
    QTest::newRow("case-sensitive") << QStringList{"CT", "ct"} << "ct" << QStringList{"ct"};
    // Ticking goes by name, not by row, so one token ticks both rows that carry it.
    QTest::newRow("a name listed twice") << QStringList{"血常规", "尿常规", "血常规"} << "血常规"
                                         << QStringList{"血常规", "血常规"};
    // The text splits into the single name X, so the item "X;" stays unticked although it equals
    // the whole text.
    QTest::newRow("a name with the separator") << QStringList{"X;", "X"} << "X;" << QStringList{"X"};
    QTest::newRow("empty result") << QStringList{} << "A;B" << QStringList{};
}

void LoadItemsTest::ticksFromInitialText()
{
    QFETCH(QStringList, items);
    QFETCH(QString, initialText);
    QFETCH(QStringList, ticked);

    recorder()->setPacket(packetOf(items));
    TargetEdit target(1, initialText);
    QVERIFY(pick(&target, QStringLiteral("3"), [&] {
        QCOMPARE(list().items(), items);
        QCOMPARE(list().checkedItems(), ticked);
        QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
    }));
    // Leaving through suiButton2 writes nothing back, so even "A;Z", where Z matches no item,
    // stays as it was.
    QCOMPARE(target.text(), initialText);
}

void LoadItemsTest::readsExamNameInAnyCaseAndKeepsRowOrder()
{
    // A server that folds unquoted names answers in lower case.
    QCborMap packet;
    // The name is the second column, so it has to be found by its field name and not by position.
    packet[QStringLiteral("fields")] = QCborArray{QStringLiteral("orderno"), QStringLiteral("examname")};
    // Order numbers 3 and 1 arrive in that order, so any sorting would swap the rows; the two
    // trailing blanks must survive too.
    packet[QStringLiteral("rows")] = QCborArray{QCborArray{3, QStringLiteral("胸部CT平扫  ")},
                                                QCborArray{1, QStringLiteral("头颅MR")}};
    recorder()->setPacket(QCborValue(packet).toCbor());

    TargetEdit target(0);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    QCOMPARE(list().items(), QStringList({QStringLiteral("胸部CT平扫  "), QStringLiteral("头颅MR")}));
}

void LoadItemsTest::modelessShowTicksFromTheLastModalPick()
{
    recorder()->setPacket(packetOf({"A", "B", "C"}));
    TargetEdit target(1, QStringLiteral("B"));
    QVERIFY(pick(&target, QStringLiteral("1"), [] { QTest::mouseClick(button("suiButton2"), Qt::LeftButton); }));

    target.setShowMode(0);
    // C differs from the B of the modal show, so the ticks reveal which text was used.
    target.setText(QStringLiteral("C"));
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    QCOMPARE(list().checkedItems(), QStringList{"B"});

    // A new dialog has no earlier pick.
    QVERIFY(FreeVarnImeWindow());
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    QCOMPARE(list().checkedItems(), QStringList{});
}

void LoadItemsTest::listFollowsTheDatabaseBetweenShows()
{
    TargetEdit target(0, QStringLiteral("A"));
    recorder()->setPacket(packetOf({"A", "B"}));
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    QCOMPARE(list().items(), QStringList({"A", "B"}));
    window()->close();

    recorder()->setPacket(packetOf({"C"}));
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    QCOMPARE(list().items(), QStringList{"C"});
    // Two shows, two queries: the second does not reuse the first one's rows.
    QCOMPARE(recorder()->log(QStringLiteral("Varn.DataCtrl.OpenSQL")).size(), 2);
}

void LoadItemsTest::failuresReachTheGuard_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("message");

    QCborMap noExamName;
    noExamName[QStringLiteral("fields")] = QCborArray{QStringLiteral("Name")};
    noExamName[QStringLiteral("rows")] = QCborArray{QCborArray{QStringLiteral("血常规")}};

    // The length is explicit because the second byte is zero; without it the array would end after
    // one byte.
    QTest::newRow("not CBOR") << QVariant(QByteArray("\xff\x00garbage", 9)) << "The data packet";
    QTest::newRow("no ExamName column") << QVariant(QCborValue(noExamName).toCbor()) << "\"ExamName\"";
    QTest::newRow("not a packet") << QVariant(QStringLiteral("血常规")) << "Varn.DataCtrl.OpenSQL returned a QString";
}

void LoadItemsTest::failuresReachTheGuard()
{
    QFETCH(QVariant, answer);
    QFETCH(QString, message);

    recorder()->setOpenSqlAnswer(answer);
    TargetEdit target(1, QStringLiteral("原文"));
    // Mode 1 is shown here without pick, since the failure comes back as false before there is a
    // dialog to close.
    QVERIFY(!ShowVarnImeWindow(&target, QStringLiteral("1")));
    const QStringList prompts = recorder()->log(QStringLiteral("Varn.Common.Prompt"));
    QCOMPARE(prompts.size(), 1);
    QVERIFY2(prompts.first().startsWith(QStringLiteral("Varn.Common.Prompt(") + failureText(QString())),
             qPrintable(prompts.first()));
    QVERIFY2(prompts.first().contains(message), qPrintable(prompts.first()));
    QCOMPARE(target.text(), QStringLiteral("原文"));
    QVERIFY(!window());
}

void LoadItemsTest::firstTickedItemInView_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("inView"); // -1: the first column stays in view

    QTest::newRow("first ticked far down the list") << "项目200;项目230" << 200;
    QTest::newRow("first ticked in the first columns") << "项目3;项目230" << 3;
    QTest::newRow("the last item") << "项目240" << 240;
    QTest::newRow("nothing ticked") << "" << -1;
}

// On reopening, what was picked before is in view; the current item stays as it is.
void LoadItemsTest::firstTickedItemInView()
{
    QFETCH(QString, text);
    QFETCH(int, inView);

    QStringList names;
    // Numbering starts at 0, so the number in a name is also its item index, up to 240.
    for (int i = 0; i < 241; ++i)
        names << QStringLiteral("项目%1").arg(i);
    recorder()->setPacket(packetOf(names));
    TargetEdit target(1, text);
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        const ListProbe list = Picker::list();
        QWidget *widget = list.widget();
        QCOMPARE(list.itemIndex(), -1);
        // One pixel is taken off each side, so an item touching the widget's edge does not count
        // as in view.
        const QRect shown = widget->rect().adjusted(1, 1, -1, -1);
        QVERIFY(shown.contains(list.itemRect(inView >= 0 ? inView : 0)));
        QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
    }));
}

QTEST_MAIN(LoadItemsTest)
#include "tst_loaditems.moc"
