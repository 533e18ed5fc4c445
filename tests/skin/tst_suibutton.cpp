// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "TsuiButton.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace varn::platform;

// Sends synthesized keys to TsuiButton widgets in real windows and checks clicks, default-button
// state and accessible names. Each test function runs once per row that its _data partner adds and
// fetches the columns by name, so names and types have to agree between the two. The key tests
// share one order: build the window, attach signal spies, show it, wait until it is active, set
// the focus, send the key, count clicks. Windows belong to the test function's scope, so they are
// destroyed before cleanup() looks for leftovers.
class TestSuiButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void altMnemonicClicksItsButton_data();
    void altMnemonicClicksItsButton();
    void enterDoesNotClickAnUnfocusedButton_data();
    void enterDoesNotClickAnUnfocusedButton();
    void keysClickTheFocusedButton_data();
    void keysClickTheFocusedButton();
    void accessibleNameIsTheCaptionAsWords_data();
    void accessibleNameIsTheCaptionAsWords();
};

void TestSuiButton::cleanup()
{
    // Qt Test runs this after each data row, so a top-level widget left behind fails the row that
    // leaked it.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestSuiButton::altMnemonicClicksItsButton_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("okClicks");
    QTest::addColumn<int>("cancelClicks");

    QTest::newRow("Alt+O is OK") << Qt::Key_O << 1 << 0;
    QTest::newRow("Alt+C is Cancel") << Qt::Key_C << 0 << 1;
    // No caption marks X, so neither button may react to Alt with an unrelated letter.
    QTest::newRow("Alt+X is nobody") << Qt::Key_X << 0 << 0;
}

void TestSuiButton::altMnemonicClicksItsButton()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, okClicks);
    QFETCH(int, cancelClicks);

    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *ok = new TsuiButton(QStringLiteral("确定(&O)"), &window);
    auto *cancel = new TsuiButton(QStringLiteral("取消(&C)"), &window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(ok);
    layout->addWidget(cancel);
    QSignalSpy okSpy(ok, &QAbstractButton::clicked);
    QSignalSpy cancelSpy(cancel, &QAbstractButton::clicked);
    window.show();
    window.activateWindow();
    // Shortcuts are matched for the active window, so a key sent before activation could miss the
    // button.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The focus sits in the line edit, so a click can only come from the mnemonic and not from a
    // focused button handling the key.
    edit->setFocus();

    QTest::keyClick(edit, key, Qt::AltModifier);

    // A mnemonic clicks its button at once and leaves no press animation
    // behind, whose click would come later.
    QCOMPARE(okSpy.count(), okClicks);
    QCOMPARE(cancelSpy.count(), cancelClicks);
    QVERIFY(!ok->isDown());
    QVERIFY(!cancel->isDown());
}

void TestSuiButton::enterDoesNotClickAnUnfocusedButton_data()
{
    QTest::addColumn<Qt::Key>("key");
    // Return and keypad Enter are two key codes, and QDialog reacts to both.
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("keypad Enter") << Qt::Key_Enter;
}

// A QDialog presses its first auto-default button on Enter; a TsuiButton
// must never be that button.
void TestSuiButton::enterDoesNotClickAnUnfocusedButton()
{
    QFETCH(Qt::Key, key);

    QDialog dialog;
    auto *edit = new QLineEdit(&dialog);
    // This is the dialog's only button: if it were auto-default, the dialog would have no other
    // candidate to press on Enter.
    auto *button = new TsuiButton(QStringLiteral("确定(&O)"), &dialog);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(edit);
    layout->addWidget(button);
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    edit->setFocus();

    QTest::keyClick(edit, key);

    QCOMPARE(clicks.count(), 0);
    QCOMPARE(accepted.count(), 0);
    QVERIFY(!button->isDefault());
    QVERIFY(dialog.isVisible());
}

void TestSuiButton::keysClickTheFocusedButton_data()
{
    QTest::addColumn<bool>("inDialog");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    // Two kinds of window times three keys gives six rows; the window's name goes into the row
    // name to keep the names distinct.
    for (const bool inDialog : {false, true}) {
        const char *where = inDialog ? "in a dialog" : "in a window";
        QTest::addRow("Return %s", where) << inDialog << Qt::Key_Return << Qt::KeyboardModifiers();
        // Qt reports keypad keys with KeypadModifier, and QDialog looks at that modifier when it
        // handles Enter, so the row has to carry it.
        QTest::addRow("keypad Enter %s", where) << inDialog << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
        QTest::addRow("Space %s", where) << inDialog << Qt::Key_Space << Qt::KeyboardModifiers();
    }
}

// Return and keypad Enter click the focused button once, as Space does, in
// any window; a dialog around it neither accepts nor presses another button.
void TestSuiButton::keysClickTheFocusedButton()
{
    QFETCH(bool, inDialog);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    // The window owns the buttons and the layout. Deleting a QDialog through a QWidget pointer
    // works because QWidget's destructor is virtual.
    std::unique_ptr<QWidget> window(inDialog ? new QDialog : new QWidget);
    auto *ok = new TsuiButton(QStringLiteral("确定(&O)"), window.get());
    auto *cancel = new TsuiButton(QStringLiteral("取消(&C)"), window.get());
    auto *layout = new QVBoxLayout(window.get());
    layout->addWidget(ok);
    layout->addWidget(cancel);
    QSignalSpy okClicks(ok, &QAbstractButton::clicked);
    QSignalSpy cancelClicks(cancel, &QAbstractButton::clicked);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // The second button gets the focus on purpose: a dialog that pressed its first button instead
    // would show up as a click on ok.
    cancel->setFocus();

    QTest::keyClick(cancel, key, modifiers);

    // Exactly one click: a key handled by the button and once more by the dialog would count two
    // here or one on ok.
    QCOMPARE(cancelClicks.count(), 1);
    QCOMPARE(okClicks.count(), 0);
    QVERIFY(window->isVisible());
    QVERIFY(!cancel->isDefault() && !ok->isDefault());
}

void TestSuiButton::accessibleNameIsTheCaptionAsWords_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");

    QTest::newRow("a bracketed accelerator") << QStringLiteral("确定(&O)") << QStringLiteral("确定");
    // The blank before the bracket goes as well, so no trailing space remains in the name.
    QTest::newRow("after a blank") << QStringLiteral("Save (&S)") << QStringLiteral("Save");
    QTest::newRow("a marked letter") << QStringLiteral("&Open") << QStringLiteral("Open");
    QTest::newRow("an ampersand") << QStringLiteral("A && B") << QStringLiteral("A & B");
    // A doubled ampersand is a literal one, so these brackets hold no accelerator and stay.
    QTest::newRow("brackets around an ampersand") << QStringLiteral("R(&&)D") << QStringLiteral("R(&)D");
    QTest::newRow("no accelerator") << QStringLiteral("取消") << QStringLiteral("取消");
    // No letter follows the mark, so it marks nothing and is kept as text.
    QTest::newRow("a mark at the end") << QStringLiteral("End&") << QStringLiteral("End&");
}

void TestSuiButton::accessibleNameIsTheCaptionAsWords()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);

    // The button is a temporary that is never shown, so its name has to be right from construction
    // alone.
    QCOMPARE(TsuiButton(caption).accessibleName(), name);
}

QTEST_MAIN(TestSuiButton)
#include "tst_suibutton.moc"
