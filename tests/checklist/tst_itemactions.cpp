// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// What Space does on an item, asked for by a screen reader's action or
// through the list's own call: the item becomes current and the owner hears
// Space as from the key, and ticks; the list ticks nothing by itself, and no
// key event is made up for it.
#include "TVarnCheckListBox20.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace varn::platform;

namespace {

// Counts the key events a widget receives.
class KeyEventLog : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            ++count;
        return false;
    }
};

} // namespace

class TestItemActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void pressSpaceOn_data();
    void pressSpaceOn();
    void screenReaderActions_data();
    void screenReaderActions();

private:
    // Runs action on the list with item 5 current, as an owner that ticks
    // on Space sees it, and checks what the owner heard.
    void expectSpaceReported(const std::function<void()> &action, int current, bool reported);

    std::unique_ptr<TVarnCheckListBox20> list;
};

void TestItemActions::init()
{
    list = std::make_unique<TVarnCheckListBox20>();
    list->resize(609, 322);
    for (int i = 0; i < 20; ++i)
        list->addItem(QStringLiteral("Item %1").arg(i));
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    list->setItemIndex(5);
}

void TestItemActions::cleanup()
{
    list.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestItemActions::expectSpaceReported(const std::function<void()> &action, int current, bool reported)
{
    // The owner toggles the current item on Space, as the picker's dialog does.
    connect(list.get(), &TVarnCheckListBox20::keyPress, this, [this](QChar character) {
        if (character == QLatin1Char(' '))
            list->setChecked(list->itemIndex(), !list->checked(list->itemIndex()));
    });
    QSignalSpy keyDown(list.get(), &TVarnCheckListBox20::keyDown);
    QSignalSpy keyPress(list.get(), &TVarnCheckListBox20::keyPress);
    QSignalSpy checkedChanged(list.get(), &TVarnCheckListBox20::checkedChanged);
    QSignalSpy clickCheck(list.get(), &TVarnCheckListBox20::clickCheck);
    KeyEventLog keyEvents;
    list->installEventFilter(&keyEvents);
    qApp->installEventFilter(&keyEvents);

    action();

    qApp->removeEventFilter(&keyEvents);
    QCOMPARE(keyEvents.count, 0);
    QCOMPARE(list->itemIndex(), current);
    QCOMPARE(keyDown.size(), reported ? 1 : 0);
    QCOMPARE(keyPress.size(), reported ? 1 : 0);
    if (reported) {
        QCOMPARE(keyDown.at(0).at(0).toInt(), int(Qt::Key_Space));
        QCOMPARE(keyDown.at(0).at(1).value<Qt::KeyboardModifiers>(), Qt::NoModifier);
        QCOMPARE(keyPress.at(0).at(0).value<QChar>(), QLatin1Char(' '));
    }
    // Ticked once, by the owner alone.
    QCOMPARE(checkedChanged.size(), reported ? 1 : 0);
    QCOMPARE(list->checked(current), reported);
    QCOMPARE(clickCheck.size(), 0);
}

void TestItemActions::pressSpaceOn_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("reported");

    QTest::newRow("another item") << 9 << 9 << true;
    QTest::newRow("the current item") << 5 << 5 << true;
    QTest::newRow("the last item") << 19 << 19 << true;
    QTest::newRow("none") << -1 << 5 << false;
    QTest::newRow("past the end") << 20 << 5 << false;
}

void TestItemActions::pressSpaceOn()
{
    QFETCH(int, index);
    QFETCH(int, current);
    QFETCH(bool, reported);

    expectSpaceReported([&] { list->pressSpaceOn(index); }, current, reported);
}

void TestItemActions::screenReaderActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("reported");

    QTest::newRow("Toggle") << QAccessibleActionInterface::toggleAction() << true;
    QTest::newRow("Press") << QAccessibleActionInterface::pressAction() << true;
    QTest::newRow("an action items do not have") << QAccessibleActionInterface::increaseAction() << false;
}

void TestItemActions::screenReaderActions()
{
    QFETCH(QString, action);
    QFETCH(bool, reported);

    QAccessibleInterface *item = QAccessible::queryAccessibleInterface(list.get())->child(9);
    QVERIFY(item);
    QAccessibleActionInterface *actions = item->actionInterface();
    QVERIFY(actions);
    expectSpaceReported([&] { actions->doAction(action); }, reported ? 9 : 5, reported);
}

QTEST_MAIN(TestItemActions)
#include "tst_itemactions.moc"
