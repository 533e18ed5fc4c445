// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Ticking items with the mouse and the keyboard and ending a pick, with
// real input events through the exported functions.
#include "PickerFixture.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace Picker;

namespace {

// The rows and checks below use positions in this list: 0 血常规, 1 尿常规, 2 肝功能, 3 肾功能, 4 血脂四项.
// Reordering or shortening it changes the expected texts, and index 4 has to stay the last item
// for the "below" rows of mouse().
const QStringList fiveItems{"血常规", "尿常规", "肝功能", "肾功能", "血脂四项"};

} // namespace

// Modal tests pass pick() a lambda that works the picker and has to end the pick, then compare the
// target's text once pick() has returned. Modeless tests call ShowVarnImeWindow() themselves and
// send events straight after it. The first argument of TargetEdit is the show mode: 0 modeless, 1
// modal, 2 create without showing. A confirmed modal pick writes the ticked items to the target
// joined with ";", while a cancelled one leaves the target as it was.
class CheckingTest : public PickerTestCase
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() before each data row, so a row starts with the five-item packet whatever
    // the row before it did. This slot takes the place of the base class's, which therefore has to
    // be called by hand.
    void init()
    {
        PickerTestCase::init();
        recorder()->setPacket(packetOf(fiveItems));
    }

    void mouse_data();
    void mouse();
    void keys_data();
    void keys();
    void wholePick_data();
    void wholePick();
    void keyboardOnlyPick();
    void anAcceleratorLeavesNoClickForTheNextPick_data();
    void anAcceleratorLeavesNoClickForTheNextPick();
    void keysOnAFocusedButton_data();
    void keysOnAFocusedButton();
    void everyTickIsSignalled_data();
    void everyTickIsSignalled();
    void keysReachTheListOnceAndEscapeCancels();
    void cancelKeepsTheEarlierConfirmation();
    void modelessNeverWritesTheText();
};

// The "where" string carries two things that mouse() takes apart: its start chooses the point and
// a closing "twice" asks for a second click. "zone twice" is thus two clicks in the check zone of
// item 2, which tick and untick 肝功能 and leave nothing ticked.
void CheckingTest::mouse_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QString>("where");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QStringList>("ticked");

    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        const char *name = direction == Qt::LeftToRight ? "ltr" : "rtl";
        QTest::addRow("%s: check-box zone", name) << direction << "zone" << Qt::LeftButton << QStringList{"肝功能"};
        QTest::addRow("%s: text", name) << direction << "text" << Qt::LeftButton << QStringList{"肝功能"};
        QTest::addRow("%s: zone twice", name) << direction << "zone twice" << Qt::LeftButton << QStringList{};
        QTest::addRow("%s: text twice", name) << direction << "text twice" << Qt::LeftButton << QStringList{};
        QTest::addRow("%s: right button on text", name) << direction << "text" << Qt::RightButton << QStringList{};
        QTest::addRow("%s: right button in zone", name) << direction << "zone" << Qt::RightButton << QStringList{};
        QTest::addRow("%s: below the last item", name) << direction << "below" << Qt::LeftButton << QStringList{};
    }
}

void CheckingTest::mouse()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QString, where);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QStringList, ticked);

    // In mode 0 the call returns with the picker still up, so the clicks and the comparison can
    // follow without a lambda.
    TargetEdit target(0);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    // Turning the window right-to-left must not reach the list: it stays left-to-right, and so
    // both halves of the table expect the same ticks.
    window()->setLayoutDirection(direction);
    const ListProbe list = Picker::list();
    QCOMPARE(list.widget()->layoutDirection(), Qt::LeftToRight);

    QPoint point;
    // The last branch serves "below": 10 pixels under item 4, at the x of its text, so that only
    // the height puts the point outside the items.
    if (where.startsWith(QLatin1String("zone")))
        point = list.inCheckZone(2);
    else if (where.startsWith(QLatin1String("text")))
        point = list.onText(2);
    else
        point = QPoint(list.onText(4).x(), list.itemRect(4).bottom() + 10);
    const int clicks = where.endsWith(QLatin1String("twice")) ? 2 : 1;
    for (int i = 0; i < clicks; ++i) {
        // Apart in time, so that they are two clicks and not a double click.
        QTest::mouseClick(list.widget(), button, {}, point, 300);
    }
    QCOMPARE(list.checkedItems(), ticked);
}

// A current of -1 means no current item, and "ended" says whether the keys themselves close the
// pick. Enter ticks the current item, if there is one, and confirms. With item 2 current and 血常规
// ticked, Return gives 血常规;肝功能.
void CheckingTest::keys_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("tickedBefore");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("tickedAfter");
    QTest::addColumn<bool>("ended");

    using Keys = QList<int>;
    QTest::newRow("space ticks the current item") << 1 << QStringList{} << Keys{Qt::Key_Space} << QStringList{"尿常规"} << false;
    QTest::newRow("space twice") << 1 << QStringList{} << Keys{Qt::Key_Space, Qt::Key_Space} << QStringList{} << false;
    QTest::newRow("space unticks") << 0 << QStringList{"血常规"} << Keys{Qt::Key_Space} << QStringList{} << false;
    QTest::newRow("space with no current item")
        << -1 << QStringList{"肾功能"} << Keys{Qt::Key_Space} << QStringList{"肾功能"} << false;
    QTest::newRow("other characters") << 1 << QStringList{} << Keys{Qt::Key_A, Qt::Key_X} << QStringList{} << false;
    QTest::newRow("enter with no current item")
        << -1 << QStringList{"肾功能"} << Keys{Qt::Key_Return} << QStringList{"肾功能"} << true;
    QTest::newRow("enter on an unticked item")
        << 2 << QStringList{"血常规"} << Keys{Qt::Key_Return} << QStringList{"血常规", "肝功能"} << true;
    // Enter only ever adds a tick: 血常规 stays ticked here, where Space would untick it.
    QTest::newRow("enter on a ticked item") << 0 << QStringList{"血常规"} << Keys{Qt::Key_Enter} << QStringList{"血常规"} << true;
}

void CheckingTest::keys()
{
    QFETCH(int, current);
    QFETCH(QStringList, tickedBefore);
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, tickedAfter);
    QFETCH(bool, ended);

    TargetEdit target(1, QStringLiteral("原文"));
    QStringList tickedSeen;
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        const ListProbe list = Picker::list();
        // Sets each item one way or the other, so the starting ticks come from the row alone and
        // not from what showing the picker left.
        for (int i = 0; i < list.count(); ++i)
            list.setChecked(i, tickedBefore.contains(list.item(i)));
        list.setItemIndex(current);
        for (const int key : keys)
            QTest::keyClick(list.widget(), Qt::Key(key));
        // Read here but compared after pick() returns: a failing QCOMPARE would leave only the
        // lambda, before the Escape below could end the pick. In the Enter rows the pick is
        // already over, yet the ticks can still be read.
        tickedSeen = list.checkedItems();
        // A run still going ends here without confirming.
        if (!ended)
            QTest::keyClick(list.widget(), Qt::Key_Escape);
    }));
    QCOMPARE(tickedSeen, tickedAfter);
    const QString composed = tickedAfter.join(QLatin1Char(';'));
    // Ticks alone write nothing. "space ticks the current item" has 尿常规 ticked but ends with
    // Escape, so 原文 stays. The rows here that end with Enter all have something ticked; confirming
    // an empty choice is covered by wholePick().
    QCOMPARE(target.text(), ended && !composed.isEmpty() ? composed : QStringLiteral("原文"));
    // A cancelled pick does not renew SelectedText, so the property is compared only where the
    // keys confirmed.
    if (ended)
        QCOMPARE(dialogProperty("SelectedText").toString(), composed);
}

// Six ways to end a pick, of which only OK and its accelerator Alt+O confirm. Cancelling rows tick
// two items as well, so an unchanged text shows that the ticks were dropped.
void CheckingTest::wholePick_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("text");

    QTest::newRow("OK after ticking two") << "ok" << true << "血常规;肝功能";
    // Confirming with nothing ticked keeps the old text instead of emptying it.
    QTest::newRow("OK with nothing ticked") << "ok" << false << "原文";
    QTest::newRow("Alt+O") << "alt+o" << true << "血常规;肝功能";
    QTest::newRow("Cancel") << "cancel" << true << "原文";
    QTest::newRow("Alt+C") << "alt+c" << true << "原文";
    QTest::newRow("Escape") << "escape" << true << "原文";
    QTest::newRow("title bar close") << "close" << true << "原文";
}

void CheckingTest::wholePick()
{
    QFETCH(QString, end);
    QFETCH(bool, tick);
    QFETCH(QString, text);

    TargetEdit target(1, QStringLiteral("原文"));
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        const ListProbe list = Picker::list();
        if (tick) {
            // Ticked out of list order: the text follows the list.
            QTest::mouseClick(list.widget(), Qt::LeftButton, {}, list.onText(2));
            QTest::mouseClick(list.widget(), Qt::LeftButton, {}, list.inCheckZone(0), 300);
        }
        // The final branch handles "close" and would also take a misspelt "end" value, so a new
        // way of ending needs its own branch before it.
        if (end == QLatin1String("ok"))
            QTest::mouseClick(button("btnSure"), Qt::LeftButton);
        else if (end == QLatin1String("cancel"))
            QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
        else if (end.startsWith(QLatin1String("alt+"))) {
            // Accelerators work in the active window.
            QApplication::setActiveWindow(window());
            QVERIFY(QTest::qWaitForWindowActive(window()));
            QTest::keyClick(window(), end == QLatin1String("alt+o") ? Qt::Key_O : Qt::Key_C, Qt::AltModifier);
        } else if (end == QLatin1String("escape"))
            QTest::keyClick(list.widget(), Qt::Key_Escape);
        else
            QTest::mouseClick(window()->findChild<QWidget *>(QStringLiteral("suiCloseButton")), Qt::LeftButton);
    }));
    QCOMPARE(target.text(), text);
    // The window outlives the pick: it is hidden, not destroyed, so window() can still be used
    // here.
    QVERIFY(!window()->isVisible());
}

// The picker opens without a current item, so the first Down lands on item 0 and Space ticks it.
// Two more Downs reach item 2, which Return ticks while confirming. No mouse click or focus change
// is needed on the way.
void CheckingTest::keyboardOnlyPick()
{
    TargetEdit target(1);
    QVERIFY(pick(&target, QStringLiteral("1"), [] {
        QWidget *list = Picker::list().widget();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Space);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    }));
    QCOMPARE(target.text(), QStringLiteral("血常规;肝功能"));
}

void CheckingTest::anAcceleratorLeavesNoClickForTheNextPick_data()
{
    QTest::addColumn<Qt::Key>("key");
    // The modalResult expected as soon as the key is handled: 2 from Cancel, 1 from OK.
    QTest::addColumn<int>("outcome");

    QTest::newRow("Alt+C") << Qt::Key_C << 2;
    QTest::newRow("Alt+O") << Qt::Key_O << 1;
}

// An accelerator clicks its button with the key itself. A press animation's
// click 100 ms later would reach the next pick when the host opens it at
// once (within 30 ms of Alt+C), and end that pick by itself.
void CheckingTest::anAcceleratorLeavesNoClickForTheNextPick()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, outcome);

    // Looks at both buttons, since the accelerator of either one could leave it pressed. It is
    // asked right after the key and again when the next pick is open.
    const auto noButtonDown = [] {
        return !button("btnSure")->property("down").toBool() && !button("suiButton2")->property("down").toBool();
    };
    TargetEdit target(1, QStringLiteral("原文"));
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        QApplication::setActiveWindow(window());
        QVERIFY(QTest::qWaitForWindowActive(window()));
        QTest::keyClick(window(), key, Qt::AltModifier);
        // Before the event loop runs again: the outcome is there, no click is pending.
        QCOMPARE(dialogProperty("modalResult").toInt(), outcome);
        QVERIFY(noButtonDown());
    }));

    // The second pick follows at once with a target of its own. If a leftover click ended it
    // before the item was ticked and OK clicked, this target would keep 原文 instead of getting 血常规.
    TargetEdit next(1, QStringLiteral("原文"));
    QVERIFY(pick(&next, QStringLiteral("1"), [&] {
        QVERIFY(noButtonDown());
        const ListProbe list = Picker::list();
        QTest::mouseClick(list.widget(), Qt::LeftButton, {}, list.onText(0));
        QTest::mouseClick(button("btnSure"), Qt::LeftButton);
    }));
    QCOMPARE(next.text(), QStringLiteral("血常规"));
}

// Three keys on each of two buttons. The same two items are ticked beforehand in every row, so the
// text depends only on which button had the focus.
void CheckingTest::keysOnAFocusedButton_data()
{
    QTest::addColumn<int>("tabs"); // from the list: 1 is OK, 2 is Cancel
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");

    const QString picked = QStringLiteral("血常规;肝功能");
    const QString unchanged = QStringLiteral("原文");
    QTest::newRow("Return on OK") << 1 << Qt::Key_Return << Qt::KeyboardModifiers() << picked;
    // A real keypad Enter arrives with KeypadModifier set, so the row sends it too; a check for
    // "no modifiers" would miss this key.
    QTest::newRow("keypad Enter on OK") << 1 << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << picked;
    QTest::newRow("Space on OK") << 1 << Qt::Key_Space << Qt::KeyboardModifiers() << picked;
    QTest::newRow("Return on Cancel") << 2 << Qt::Key_Return << Qt::KeyboardModifiers() << unchanged;
    QTest::newRow("keypad Enter on Cancel") << 2 << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << unchanged;
    QTest::newRow("Space on Cancel") << 2 << Qt::Key_Space << Qt::KeyboardModifiers() << unchanged;
}

// Return and keypad Enter press the focused button as Space does; the
// list's own Enter rule, which would tick its current item, is not applied.
void CheckingTest::keysOnAFocusedButton()
{
    QFETCH(int, tabs);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);

    TargetEdit target(1, QStringLiteral("原文"));
    QStringList tickedBefore;
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        QApplication::setActiveWindow(window());
        QVERIFY(QTest::qWaitForWindowActive(window()));
        const ListProbe list = Picker::list();
        QTest::mouseClick(list.widget(), Qt::LeftButton, {}, list.onText(2));
        QTest::mouseClick(list.widget(), Qt::LeftButton, {}, list.onText(0), 300);
        // Ticked and unticked again: the current item is an unticked one.
        QTest::mouseClick(list.widget(), Qt::LeftButton, {}, list.onText(1), 300);
        QTest::mouseClick(list.widget(), Qt::LeftButton, {}, list.onText(1), 300);
        // The rest depends on this: with item 1 current and unticked, the list's Enter rule would
        // show itself by adding 尿常规, giving 血常规;尿常规;肝功能 instead of 血常规;肝功能.
        QCOMPARE(list.itemIndex(), 1);
        tickedBefore = list.checkedItems();
        // Each Tab moves the focus, so the receiver is looked up again for every key. One Tab from
        // the list reaches OK, two reach Cancel.
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button(tabs == 1 ? "btnSure" : "suiButton2"));
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }));
    QCOMPARE(tickedBefore, QStringList({"血常规", "肝功能"}));
    QCOMPARE(target.text(), text);
    QVERIFY(!window()->isVisible());

    // The next pick starts on the list again, not on the button.
    QWidget *focused = nullptr;
    // The focused widget is only noted here and compared after the pick, so that a wrong one still
    // gets the Escape that closes the window.
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        QApplication::setActiveWindow(window());
        QVERIFY(QTest::qWaitForWindowActive(window()));
        focused = QApplication::focusWidget();
        QTest::keyClick(focused, Qt::Key_Escape);
    }));
    QCOMPARE(focused, Picker::list().widget());
}

// The changes are flat pairs in the order signalled: "text twice" expects 2, true and then 2,
// false. In the "show" row nothing is clicked; 尿常规 and 肾功能 in the target's text tick items 1 and
// 3.
void CheckingTest::everyTickIsSignalled_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QVariantList>("changes"); // index, state, ...

    QTest::newRow("click in the zone") << "zone" << QVariantList{2, true};
    QTest::newRow("click on the text") << "text" << QVariantList{2, true};
    QTest::newRow("click twice") << "text twice" << QVariantList{2, true, 2, false};
    QTest::newRow("space") << "space" << QVariantList{2, true};
    QTest::newRow("enter") << "enter" << QVariantList{2, true};
    QTest::newRow("ticks from the text on show") << "show" << QVariantList{1, true, 3, true};
}

// Whoever ticks or unticks an item, the list tells it once per change.
void CheckingTest::everyTickIsSignalled()
{
    QFETCH(QString, how);
    QFETCH(QVariantList, changes);

    // Mode 2 creates the picker and shows nothing, so its list is watched from the first fill on.
    TargetEdit target(2, QStringLiteral("尿常规;肾功能"));
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    const ListProbe list = Picker::list();
    // Has to be connected between the two calls: before the first there is no list, and after the
    // second the ticks made on show would be missed. The string-based SIGNAL() form is needed
    // because the list is known here only as a QWidget.
    QSignalSpy spy(list.widget(), SIGNAL(checkedChanged(int, bool)));
    target.setShowMode(1);
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        // The target's text has already ticked items 1 and 3. They are unticked first and the spy
        // cleared after that, because unticking is signalled too. Making item 2 current gives
        // Space and Enter something to act on.
        if (how != QLatin1String("show")) {
            for (int i = 0; i < list.count(); ++i)
                list.setChecked(i, false);
            spy.clear();
            list.setItemIndex(2);
        }
        if (how != QLatin1String("show"))
            changeItem(how, 2);
        // "enter" has already ended the pick and hidden the list; the other ways leave it open, so
        // Cancel closes it.
        if (list.widget()->isVisible())
            QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
    }));

    // Flattens the recorded signals into the same index, state form as the table, so one
    // comparison covers their number, order and values.
    QVariantList seen;
    for (const QList<QVariant> &arguments : std::as_const(spy))
        seen << arguments.at(0) << arguments.at(1);
    QCOMPARE(seen, changes);
}

// Key preview gives the dialog every key first, yet the list sees each key
// exactly once; Escape, seen by the dialog, cancels.
void CheckingTest::keysReachTheListOnceAndEscapeCancels()
{
    TargetEdit target(1, QStringLiteral("原文"));
    // Both start at -1, a value no correct run gives, so the checks fail if the lambda never gets
    // as far as setting them.
    int keysSeen = -1;
    int current = -1;
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        QWidget *list = Picker::list().widget();
        QSignalSpy keyDown(list, SIGNAL(keyDown(int, Qt::KeyboardModifiers)));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        // Taken before the Escape, so only the three Downs count. If the dialog handed on a key
        // that the list also received itself, the count would be 6.
        keysSeen = int(keyDown.size());
        current = Picker::list().itemIndex();
        QTest::keyClick(list, Qt::Key_Escape);
    }));
    QCOMPARE(keysSeen, 3);
    QCOMPARE(current, 2);
    QCOMPARE(target.text(), QStringLiteral("原文"));
    QVERIFY(!window()->isVisible());
}

// The second pick opens with 肾功能 ticked from the target's text and adds 血脂四项. Had Cancel taken the
// ticks over, SelectedText would read 肾功能;血脂四项.
void CheckingTest::cancelKeepsTheEarlierConfirmation()
{
    TargetEdit target(1);
    QVERIFY(pick(&target, QStringLiteral("1"), [] {
        Picker::list().setChecked(3, true);
        QTest::mouseClick(button("btnSure"), Qt::LeftButton);
    }));
    QCOMPARE(target.text(), QStringLiteral("肾功能"));

    QVERIFY(pick(&target, QStringLiteral("1"), [] {
        Picker::list().setChecked(4, true);
        QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
    }));
    QCOMPARE(dialogProperty("SelectedText").toString(), QStringLiteral("肾功能"));
    QCOMPARE(target.text(), QStringLiteral("肾功能"));
}

// Goes through Return, OK and Escape in turn, and in mode 0 none of them closes the window. Return
// finds 尿常规 already ticked and leaves it so. The confirmation does reach SelectedText, which is
// where a modeless choice can be read, while the target keeps 原文.
void CheckingTest::modelessNeverWritesTheText()
{
    TargetEdit target(0, QStringLiteral("原文"));
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    const ListProbe list = Picker::list();
    QTest::mouseClick(list.widget(), Qt::LeftButton, {}, list.onText(1));
    QTest::keyClick(list.widget(), Qt::Key_Return);
    QTest::mouseClick(button("btnSure"), Qt::LeftButton);
    QTest::keyClick(list.widget(), Qt::Key_Escape);
    QVERIFY(window()->isVisible());
    QCOMPARE(dialogProperty("SelectedText").toString(), QStringLiteral("尿常规"));
    QCOMPARE(target.text(), QStringLiteral("原文"));
}

// Creates the QApplication that the widgets need and runs the slots. The moc output is included
// after it because a Q_OBJECT class defined in a .cpp file needs its meta-object code in the same
// file.
QTEST_MAIN(CheckingTest)
#include "tst_checking.moc"
