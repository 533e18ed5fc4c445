// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The picker as a screen reader sees it: the accessible interfaces of the
// window, its buttons, its check list and every item, their states and the
// events that tell of each change, through the exported functions.
#include "AccessibilityRecorder.h"
#include "PickerFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>

#include <algorithm>

using namespace Picker;

namespace {

// The tests count on these positions: 尿常规 is item 1, 肝功能 item 2 and 肾功能 item 3, and with five
// names the middle one keeps its index when the order is reversed.
const QStringList fiveItems{"血常规", "尿常规", "肝功能", "肾功能", "血脂四项"};
// Far wider than its cell: painted cut, named whole.
const QString longName = QStringLiteral("血清总胆汁酸与甘胆酸及胆汁酸谱联合检测（串联质谱法）");

// Looked up anew at each call, because the list goes away when the picker is freed. While the list
// widget lives, Qt keeps one interface for it, so repeated calls can be compared by pointer.
QAccessibleInterface *listInterface()
{
    return QAccessible::queryAccessibleInterface(Picker::list().widget());
}

QAccessibleInterface *interfaceOf(const char *objectName)
{
    return QAccessible::queryAccessibleInterface(button(objectName));
}

// The action name is looked for before doAction(), which returns nothing and so could not tell
// that the name was unknown. A check that fails here leaves this helper and not the calling test,
// though the test is still marked as failed.
void act(QAccessibleInterface *iface, const QString &action)
{
    QVERIFY(iface);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY2(actions->actionNames().contains(action), qPrintable(actions->actionNames().join(u',')));
    actions->doAction(action);
}

// The items whose checked state a state change event told, with that state.
QVariantList checkedChanges(const AccessibilityRecorder &recorder)
{
    // Three values go in per change, flat, so that the result compares directly with a data
    // column: ticking 肝功能 yields {2, true, "肝功能"}, and unticking it again appends {2, false,
    // "肝功能"}.
    QVariantList changes;
    for (const RecordedAccessibleEvent &event : recorder.events(QAccessible::StateChanged)) {
        // StateChanged also covers other states, such as focus; the changed mask tells which one
        // an event is about, while event.state holds the value after the change.
        if (event.changed.checked)
            changes << event.child << bool(event.state.checked) << event.name;
    }
    return changes;
}

void activate(QWidget *window)
{
    // Activation is asynchronous, and QApplication::focusWidget() stays null without an active
    // window, so tests about focus have to wait here before they send keys.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
}

} // namespace

class AccessibilityTest : public PickerTestCase
{
    Q_OBJECT

private Q_SLOTS:
    // This slot hides the one of the base class, which therefore runs only through the explicit
    // call. It has to come first: it hands over a reset recorder, which then gets its packet. A
    // test that needs other rows sets another packet before it opens the picker.
    void init()
    {
        PickerTestCase::init();
        recorder()->setPacket(packetOf(fiveItems));
    }

    void itemsOfTheList();
    void everyTickIsAnnounced_data();
    void everyTickIsAnnounced();
    void focusFollowsTheCurrentItem();
    void comingBackMovesTheFocusOnce_data();
    void comingBackMovesTheFocusOnce();
    void toggleActionsAndOkMakeAPick();
    void refillingDropsTheOldItems();
    void reopeningKeepsTheItemsItBringsBack_data();
    void reopeningKeepsTheItemsItBringsBack();
    void theListTellsItsSizeAndTicks();
    void namesOfTheWindowAndItsButtons_data();
    void namesOfTheWindowAndItsButtons();
    void focusStartsOnTheListAndTabStaysOnNamedControls();

private:
    // Qt Test runs all test functions on one object, so events of earlier tests and of a test's
    // own preparation pile up here. Each test that reads them calls clear() just before the step
    // it measures.
    AccessibilityRecorder m_events;
};

void AccessibilityTest::itemsOfTheList()
{
    QStringList names{longName};
    for (int i = 1; i < 200; ++i)
        names << QStringLiteral("项目%1").arg(i);
    recorder()->setPacket(packetOf(names));
    TargetEdit target(0);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    const ListProbe list = Picker::list();
    QVERIFY2(list.widget()->fontMetrics().horizontalAdvance(longName) > list.itemRect(0).width(),
             "the long name fits its cell, so nothing shows that it is named whole");

    QAccessibleInterface *iface = listInterface();
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::List);
    QCOMPARE(iface->childCount(), 200);
    QVERIFY(!iface->child(-1));
    QVERIFY(!iface->child(200));
    const auto onScreen = [&](int index) { return !iface->child(index)->state().offscreen; };
    for (const int index : {0, 1, 83, 150, 199}) {
        QAccessibleInterface *item = iface->child(index);
        QVERIFY(item);
        QCOMPARE(iface->child(index), item);
        QCOMPARE(item->role(), QAccessible::CheckBox);
        QCOMPARE(item->text(QAccessible::Name), names.at(index));
        QCOMPARE(item->parent(), iface);
        QCOMPARE(iface->indexOfChild(item), index);
        QVERIFY(item->state().checkable);
        QVERIFY(item->state().focusable);
        QVERIFY(!item->state().checked);
        const QRect cell = list.itemRect(index);
        QCOMPARE(item->rect(), QRect(list.widget()->mapToGlobal(cell.topLeft()), cell.size()));
    }
    // Four columns of 21 rows are in view.
    QVERIFY(onScreen(0) && onScreen(83));
    QVERIFY(!onScreen(150) && !onScreen(199));
    QCOMPARE(iface->childAt(iface->child(83)->rect().center().x(), iface->child(83)->rect().center().y()), iface->child(83));

    list.setItemIndex(199);
    QVERIFY(onScreen(150) && onScreen(199));
    QVERIFY(!onScreen(0));
}

void AccessibilityTest::everyTickIsAnnounced_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QVariantList>("changes"); // index, checked after the change, name, ...

    // Except for the "show" row, the test unticks everything beforehand, so a single action on
    // item 2 has to tell true, and a second one false.
    QTest::newRow("click in the zone") << "zone" << QVariantList{2, true, "肝功能"};
    QTest::newRow("click on the text") << "text" << QVariantList{2, true, "肝功能"};
    QTest::newRow("click twice") << "text twice" << QVariantList{2, true, "肝功能", 2, false, "肝功能"};
    QTest::newRow("space") << "space" << QVariantList{2, true, "肝功能"};
    QTest::newRow("enter") << "enter" << QVariantList{2, true, "肝功能"};
    QTest::newRow("setChecked") << "setChecked" << QVariantList{2, true, "肝功能"};
    QTest::newRow("toggle action") << "toggle" << QVariantList{2, true, "肝功能"};
    QTest::newRow("press action twice") << "press twice" << QVariantList{2, true, "肝功能", 2, false, "肝功能"};
    // The target's text names items 1 and 3, so filling the list ticks them in list order without
    // any input.
    QTest::newRow("ticks from the text on show") << "show" << QVariantList{1, true, "尿常规", 3, true, "肾功能"};
}

// Whoever ticks or unticks an item, a screen reader hears of that item's new
// state, once per change.
void AccessibilityTest::everyTickIsAnnounced()
{
    QFETCH(QString, how);
    QFETCH(QVariantList, changes);

    TargetEdit target(1, QStringLiteral("尿常规;肾功能"));
    // Results are carried out of the lambda and compared after the run, because a failing check
    // inside it would return from the lambda alone.
    QVariantList seen;
    QStringList checkedAfter;
    // Cleared before the picker opens, since the ticks of the "show" row are made while it opens.
    m_events.clear();
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        const ListProbe list = Picker::list();
        // The ticks taken from the text are removed first, and the events of that removal are then
        // dropped, so that only the change under test is counted.
        if (how != QLatin1String("show")) {
            for (int i = 0; i < list.count(); ++i)
                list.setChecked(i, false);
            // Another item than 2 is current beforehand, so the change also has to work on an item
            // that was not current.
            list.setItemIndex(1);
            m_events.clear();
        }
        QAccessibleInterface *item = listInterface()->child(2);
        if (how == QLatin1String("toggle"))
            act(item, QAccessibleActionInterface::toggleAction());
        else if (how == QLatin1String("press twice")) {
            act(item, QAccessibleActionInterface::pressAction());
            act(item, QAccessibleActionInterface::pressAction());
        } else if (how != QLatin1String("show"))
            changeItem(how, 2);
        // Read before the run is ended, so that nothing told while closing gets into the
        // comparison.
        seen = checkedChanges(m_events);
        // The states the interfaces report have to agree with the list's own ticks; both are
        // gathered in list order, so they compare as they are.
        for (int i = 0; i < list.count(); ++i) {
            if (listInterface()->child(i)->state().checked)
                checkedAfter << listInterface()->child(i)->text(QAccessible::Name);
        }
        QCOMPARE(checkedAfter, list.checkedItems());
        // Enter ticks the item and confirms at once, which has already hidden the list; the other
        // ways leave the run going, and Cancel has to end it.
        if (list.widget()->isVisible())
            QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
    }));
    QCOMPARE(seen, changes);
}

void AccessibilityTest::focusFollowsTheCurrentItem()
{
    TargetEdit target(0);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    activate(window());
    const ListProbe list = Picker::list();
    QCOMPARE(QApplication::focusWidget(), list.widget());
    QAccessibleInterface *iface = listInterface();
    QVERIFY(!iface->focusChild());

    const auto itemFocusEvents = [this] {
        QStringList focused;
        for (const RecordedAccessibleEvent &event : m_events.events(QAccessible::Focus)) {
            if (event.child >= 0 && event.state.focused)
                focused << event.name;
        }
        return focused;
    };
    m_events.clear();
    QTest::keyClick(list.widget(), Qt::Key_Down);
    QTest::keyClick(list.widget(), Qt::Key_Down);
    QCOMPARE(itemFocusEvents(), (QStringList{"血常规", "尿常规"}));
    QCOMPARE(iface->focusChild(), iface->child(1));
    QVERIFY(iface->child(1)->state().focused);
    QVERIFY(!iface->child(0)->state().focused);

    // Typing finds 肾功能 by its initials.
    m_events.clear();
    QTest::keyClicks(list.widget(), QStringLiteral("sgn"));
    QCOMPARE(itemFocusEvents(), QStringList{"肾功能"});

    // Away from the list the current item is not focused and moves silently.
    button("btnSure")->setFocus();
    m_events.clear();
    list.setItemIndex(4);
    QVERIFY(itemFocusEvents().isEmpty());
    QVERIFY(!iface->child(4)->state().focused);
    QVERIFY(!iface->focusChild());
}

void AccessibilityTest::comingBackMovesTheFocusOnce_data()
{
    QTest::addColumn<int>("current"); // when the list loses the focus
    QTest::addColumn<QString>("away"); // "Tab", "Backtab" or "window": how the focus leaves and comes back
    QTest::addColumn<QList<int>>("keys"); // pressed on the list once it is back
    QTest::addColumn<QStringList>("told"); // the focus and tick events from the coming back on

    const QString list = QStringLiteral("focus 检查项目: 共 5 项，已选 0 项");
    const QList<int> none;
    const QList<int> space{Qt::Key_Space};
    QTest::newRow("Tab round, a current item") << 2 << "Tab" << none << QStringList{list};
    QTest::newRow("Tab round, no current item") << -1 << "Tab" << none << QStringList{list};
    QTest::newRow("Shift+Tab back") << 2 << "Backtab" << none << QStringList{list};
    QTest::newRow("back to the window") << 2 << "window" << none << QStringList{list};
    QTest::newRow("Tab round, then Space") << 2 << "Tab" << space << QStringList{list, "focus 肝功能", "ticked 肝功能"};
    QTest::newRow("Tab round, then Space twice") << 2 << "Tab" << QList<int>{Qt::Key_Space, Qt::Key_Space}
                                                 << QStringList{list, "focus 肝功能", "ticked 肝功能", "unticked 肝功能"};
    QTest::newRow("Tab round, then Down") << 2 << "Tab" << QList<int>{Qt::Key_Down} << QStringList{list, "focus 肾功能"};
    QTest::newRow("back to the window, then Space") << 2 << "window" << space << QStringList{list, "focus 肝功能", "ticked 肝功能"};
}

// Coming back to the list, by Tab or to its window, the focus of assistive
// technology moves once, to the list, so that a screen reader says its name
// and its description ("共 5 项，已选 0 项") uncut. The current item takes
// the focus with the first move or tick after, and every tick is told of
// the item that has the focus.
void AccessibilityTest::comingBackMovesTheFocusOnce()
{
    QFETCH(int, current);
    QFETCH(QString, away);
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, told);

    TargetEdit target(0);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    activate(window());
    const ListProbe list = Picker::list();
    list.setItemIndex(current);
    // Tab round goes on to 取消, Shift+Tab comes back from 确定.
    QWidget other;
    if (away == QLatin1String("window")) {
        other.show();
        activate(&other);
    } else {
        for (int i = away == QLatin1String("Tab") ? 2 : 1; i > 0; --i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QVERIFY(!list.widget()->hasFocus());

    m_events.clear();
    if (away == QLatin1String("window"))
        activate(window());
    else
        QTest::keyClick(QApplication::focusWidget(), away == QLatin1String("Tab") ? Qt::Key_Tab : Qt::Key_Backtab);
    QTRY_VERIFY(list.widget()->hasFocus());
    for (const int key : keys)
        QTest::keyClick(list.widget(), Qt::Key(key));
    QCoreApplication::processEvents();

    QStringList seen;
    for (const RecordedAccessibleEvent &event : m_events.events()) {
        if (event.type == QAccessible::Focus)
            seen << QStringLiteral("focus ") + event.name
                        + (event.child < 0 ? QStringLiteral(": ") + event.description : QString());
        else if (event.type == QAccessible::StateChanged && event.changed.checked)
            seen << (event.state.checked ? QStringLiteral("ticked ") : QStringLiteral("unticked ")) + event.name;
    }
    QCOMPARE(seen, told);
    // The list's description is there for the asking, whatever has the focus.
    QCOMPARE(listInterface()->text(QAccessible::Description),
             QStringLiteral("共 5 项，已选 %1 项").arg(list.checkedItems().size()));
}

// Shows that a pick can be made with accessible actions alone, without mouse or keyboard. Items 3
// and 1 end up ticked and item 4 does not.
void AccessibilityTest::toggleActionsAndOkMakeAPick()
{
    TargetEdit target(1, QStringLiteral("原文"));
    int current = -1;
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        QAccessibleInterface *iface = listInterface();
        // Item 3 is ticked before item 1, yet the text expected is 尿常规;肾功能, because it follows the
        // list and not the order of ticking.
        act(iface->child(3), QAccessibleActionInterface::toggleAction());
        act(iface->child(1), QAccessibleActionInterface::toggleAction());
        // Press ticks item 4 and toggle unticks it, so both names act on the same state. The item
        // stays current afterwards, which the check of itemIndex() relies on.
        act(iface->child(4), QAccessibleActionInterface::pressAction());
        act(iface->child(4), QAccessibleActionInterface::toggleAction());
        current = Picker::list().itemIndex();
        act(interfaceOf("btnSure"), QAccessibleActionInterface::pressAction());
    }));
    QCOMPARE(current, 4);
    QCOMPARE(target.text(), QStringLiteral("尿常规;肾功能"));
    // The dialog property is still readable after the run: ending a pick hides the picker and does
    // not destroy it.
    QCOMPARE(dialogProperty("SelectedText").toString(), QStringLiteral("尿常规;肾功能"));
}

// Refilling the list deletes the interfaces of the old items and says so; a
// screen reader that kept one finds it gone rather than dangling.
void AccessibilityTest::refillingDropsTheOldItems()
{
    TargetEdit target(1);
    // Ids are kept instead of pointers. Looking up the id of a deleted interface gives null, while
    // a kept pointer would dangle.
    QList<QAccessible::Id> oldItems;
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        QAccessibleInterface *iface = listInterface();
        for (const int index : {0, 2, 4})
            oldItems << QAccessible::uniqueId(iface->child(index));
        QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
    }));

    // Neither name occurs among the five earlier ones, so no old item can be matched with a new
    // one and all have to go.
    const QStringList twoItems{"凝血四项", "血糖"};
    recorder()->setPacket(packetOf(twoItems));
    m_events.clear();
    QStringList namesAfter;
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        QAccessibleInterface *iface = listInterface();
        QCOMPARE(iface->childCount(), 2);
        for (int i = 0; i < iface->childCount(); ++i)
            namesAfter << iface->child(i)->text(QAccessible::Name);
        QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
    }));
    QCOMPARE(namesAfter, twoItems);
    QList<QAccessible::Id> destroyed;
    for (const RecordedAccessibleEvent &event : m_events.events(QAccessible::ObjectDestroyed))
        destroyed << event.id;
    // Each old item is checked twice: its id no longer resolves, and a destruction event named
    // that id.
    for (const QAccessible::Id id : std::as_const(oldItems)) {
        QVERIFY(!QAccessible::accessibleInterface(id));
        QVERIFY(destroyed.contains(id));
    }
    const QList<RecordedAccessibleEvent> changes = m_events.events(QAccessible::TableModelChanged);
    // Exactly two model events whatever the number of items: a reset when the list is emptied,
    // then one insertion for the whole filling. Two items make it rows 0 to 1, the last row being
    // counted in.
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.at(0).modelChange, int(QAccessibleTableModelChangeEvent::ModelReset));
    QCOMPARE(changes.at(1).modelChange, int(QAccessibleTableModelChangeEvent::RowsInserted));
    QCOMPARE(changes.at(1).firstRow, 0);
    QCOMPARE(changes.at(1).lastRow, 1);

    // Freeing the picker takes the items that remain with the list.
    const QAccessible::Id lastItem = QAccessible::uniqueId(listInterface()->child(1));
    FreeVarnImeWindow();
    QVERIFY(!QAccessible::accessibleInterface(lastItem));
}

void AccessibilityTest::reopeningKeepsTheItemsItBringsBack_data()
{
    QTest::addColumn<QStringList>("items"); // the second opening's
    QTest::addColumn<QList<int>>("kept"); // the items whose interfaces it keeps
    QTest::addColumn<QString>("during"); // what happens while the list waits for its items

    QStringList renamed = fiveItems;
    renamed[2] = QStringLiteral("肝功能全套");
    QStringList reversed = fiveItems;
    std::reverse(reversed.begin(), reversed.end());

    QTest::newRow("the same items") << fiveItems << QList<int>{0, 1, 2, 3, 4} << QString();
    QTest::newRow("one item more") << fiveItems + QStringList{"凝血四项"} << QList<int>{0, 1, 2, 3, 4} << QString();
    QTest::newRow("one item fewer") << fiveItems.first(4) << QList<int>{0, 1, 2, 3} << QString();
    QTest::newRow("one item renamed") << renamed << QList<int>{0, 1, 3, 4} << QString();
    QTest::newRow("in the other order") << reversed << QList<int>{2} << QString();
    // Nothing comes back before the event loop runs again.
    QTest::newRow("the query runs the event loop") << fiveItems << QList<int>{} << "event loop";
    // The failed picker goes, and its list with every interface.
    QTest::newRow("the query fails") << fiveItems << QList<int>{} << "failure";
}

// A screen reader that walked the list finds its items as they were when
// the picker opens again with them, and hears of no change: reopening costs
// no event per item, however long the list. Every other interface goes, with
// an ObjectDestroyed event, and none stands for an item while the list is
// without its items.
void AccessibilityTest::reopeningKeepsTheItemsItBringsBack()
{
    QFETCH(QStringList, items);
    QFETCH(QList<int>, kept);
    QFETCH(QString, during);

    TargetEdit target(1);
    QList<QAccessible::Id> walked;
    // The first opening uses the five items from init(); walking them here gives the ids that the
    // second opening is measured against.
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        for (int i = 0; i < fiveItems.size(); ++i)
            walked << QAccessible::uniqueId(listInterface()->child(i));
        QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
    }));

    recorder()->setPacket(packetOf(items));
    QStringList standingWhileEmpty;
    // The hook runs inside the second opening's query, at the moment when the old items have left
    // the list and the new ones have not arrived.
    recorder()->once(QStringLiteral("Varn.DataCtrl"), QStringLiteral("OpenSQL"), [&] {
        for (const QAccessible::Id id : std::as_const(walked)) {
            QAccessibleInterface *item = QAccessible::accessibleInterface(id);
            // An interface set aside for reuse may still be found by its id then, but it must
            // neither call itself valid nor be found as a child of the list.
            if (item && (item->isValid() || listInterface()->indexOfChild(item) >= 0))
                standingWhileEmpty << item->text(QAccessible::Name);
        }
        // Running the event loop in the middle of the query ends the waiting for the items, so
        // even identical ones come back with new interfaces and the kept list of that row is
        // empty.
        if (during == QLatin1String("event loop"))
            QCoreApplication::processEvents();
    });
    if (during == QLatin1String("failure"))
        recorder()->fail(QStringLiteral("Varn.DataCtrl"), QStringLiteral("OpenSQL"), QStringLiteral("连接已断开"));
    m_events.clear();
    if (during == QLatin1String("failure")) {
        // A failed query makes the call answer false without a run, so pick() with its lambda
        // cannot be used here. Queued events then get their turn before the ids are looked up.
        QVERIFY(!ShowVarnImeWindow(&target, QStringLiteral("1")));
        QCoreApplication::processEvents();
    } else {
        QVERIFY(pick(&target, QStringLiteral("1"), [&] { QTest::mouseClick(button("suiButton2"), Qt::LeftButton); }));
    }
    QCOMPARE(standingWhileEmpty, QStringList());

    QList<QAccessible::Id> destroyed;
    for (const RecordedAccessibleEvent &event : m_events.events(QAccessible::ObjectDestroyed))
        destroyed << event.id;
    QList<QAccessible::Id> dropped;
    for (int i = 0; i < walked.size(); ++i) {
        const QAccessible::Id id = walked.at(i);
        // Being kept means more than existing: the id has to resolve to a valid interface that is
        // child i again, found there in both directions, under the name from the second packet.
        if (kept.contains(i)) {
            QAccessibleInterface *item = QAccessible::accessibleInterface(id);
            QVERIFY(item && item->isValid());
            QCOMPARE(listInterface()->child(i), item);
            QCOMPARE(listInterface()->indexOfChild(item), i);
            QCOMPARE(item->text(QAccessible::Name), items.at(i));
        } else {
            QVERIFY(!QAccessible::accessibleInterface(id));
            dropped << id;
        }
    }
    // Sorting takes the order of destruction out of the comparison. The dropped ids stand in
    // walking order, so the match relies on Qt having given out rising ids during the walk.
    std::sort(destroyed.begin(), destroyed.end());
    if (during == QLatin1String("failure"))
        QVERIFY(!window());
    else
        QCOMPARE(destroyed, dropped);
}

// Entering the list, a screen reader hears how many items it has and how
// many are ticked; the description follows every change, and one event
// tells of all the changes made before the event loop runs again.
void AccessibilityTest::theListTellsItsSizeAndTicks()
{
    // Other widgets may change their descriptions too, so only events that carry the list's own id
    // are counted.
    const auto descriptionChanges = [this] {
        QStringList told;
        for (const RecordedAccessibleEvent &event : m_events.events(QAccessible::DescriptionChanged)) {
            if (event.id == QAccessible::uniqueId(listInterface()))
                told << event.description;
        }
        return told;
    };
    TargetEdit target(1, QStringLiteral("尿常规;肾功能"));
    m_events.clear();
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        QAccessibleInterface *iface = listInterface();
        const ListProbe list = Picker::list();
        // Filled and ticked from the text on show.
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("共 5 项，已选 2 项"));
        // The description itself is right at once, as the line before checks, whereas its event
        // comes from the event loop and has to be waited for.
        QTRY_COMPARE(descriptionChanges(), QStringList{"共 5 项，已选 2 项"});

        m_events.clear();
        changeItem(QStringLiteral("space"), 0);
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("共 5 项，已选 3 项"));
        QTRY_COMPARE(descriptionChanges(), QStringList{"共 5 项，已选 3 项"});

        m_events.clear();
        // Items 0, 1 and 3 are ticked at this point; two ticks go and one comes, 3 - 2 + 1 = 2.
        // Three changes, but a single event with the final count.
        list.setChecked(1, false);
        list.setChecked(3, false);
        list.setChecked(4, true);
        QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("共 5 项，已选 2 项"));
        QTRY_COMPARE(descriptionChanges(), QStringList{"共 5 项，已选 2 项"});
        // One more turn of the event loop gives a surplus event the chance to arrive before the
        // count is taken.
        QCoreApplication::processEvents();
        QCOMPARE(descriptionChanges().size(), 1);
        // Names and roles stay as they are.
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("检查项目"));
        QCOMPARE(iface->role(), QAccessible::List);
        QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
    }));

    // The target still holds the text naming 尿常规 and 肾功能, since the pick was cancelled; neither is
    // in the new list, hence no ticks.
    recorder()->setPacket(packetOf({"凝血四项", "血糖"}));
    m_events.clear();
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        QCOMPARE(listInterface()->text(QAccessible::Description), QStringLiteral("共 2 项，已选 0 项"));
        QTRY_COMPARE(descriptionChanges(), QStringList{"共 2 项，已选 0 项"});
        QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
    }));
}

void AccessibilityTest::namesOfTheWindowAndItsButtons_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<bool>("described");

    // A dialog, which a screen reader announces as "选择检查项目 dialog".
    QTest::newRow("window") << "FormSelectSample"
                            << "选择检查项目" << QAccessible::Dialog << false;
    QTest::newRow("list") << "lstcbSampleDetail"
                          << "检查项目" << QAccessible::List << true;
    QTest::newRow("OK") << "btnSure"
                        << "确定" << QAccessible::Button << false;
    QTest::newRow("Cancel") << "suiButton2"
                            << "取消" << QAccessible::Button << false;
    QTest::newRow("close") << "suiCloseButton"
                           << "关闭" << QAccessible::Button << true;
    QTest::newRow("control box") << "suiControlBoxButton"
                                 << "控制菜单" << QAccessible::Button << true;
}

void AccessibilityTest::namesOfTheWindowAndItsButtons()
{
    QFETCH(QString, objectName);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    QFETCH(bool, described);

    TargetEdit target(0);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    // findChild() searches descendants only, so the window itself has to be taken separately.
    QWidget *widget = objectName == window()->objectName() ? window() : window()->findChild<QWidget *>(objectName);
    QVERIFY(widget);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->role(), role);
    if (described)
        QVERIFY(!iface->text(QAccessible::Description).isEmpty());

    // Goes beyond the table to every button in the window. A name must not contain &, the
    // accelerator mark of button texts, and the failure message gives the object name of the
    // button concerned.
    const auto buttons = window()->findChildren<QAbstractButton *>();
    for (QAbstractButton *other : buttons) {
        const QString otherName = QAccessible::queryAccessibleInterface(other)->text(QAccessible::Name);
        QVERIFY2(!otherName.isEmpty() && !otherName.contains(u'&'),
                 qPrintable(other->objectName() + QStringLiteral(": ") + otherName));
    }
}

// Keyboard focus never goes where a screen reader has nothing to say.
void AccessibilityTest::focusStartsOnTheListAndTabStaysOnNamedControls()
{
    TargetEdit target(1);
    QStringList focused;
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        activate(window());
        for (int i = 0; i < 4; ++i) {
            QWidget *widget = QApplication::focusWidget();
            QVERIFY(widget);
            focused << widget->objectName() + u'=' + QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
            QTest::keyClick(widget, Qt::Key_Tab);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }));
    QCOMPARE(focused, (QStringList{"lstcbSampleDetail=检查项目", "btnSure=确定", "suiButton2=取消", "lstcbSampleDetail=检查项目"}));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
