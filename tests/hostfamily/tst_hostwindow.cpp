// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "ExamTextEdit.h"
#include "HostWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace varn::hostfamily;

// The host window driven through its widgets, with a stand-in for the picker
// that records what it was handed.
class TestHostWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void showModeIsAByteProperty();
    void comboSetsShowMode_data();
    void comboSetsShowMode();
    void buttonHandsFieldAndInstrumentToPicker();
    void statusShowsPickerAnswer_data();
    void statusShowsPickerAnswer();
    void closingSignals();
};

void TestHostWindow::cleanup()
{
    // Each test keeps its window on the stack, so it is destroyed before this runs. Whatever is
    // still listed was left behind and could take the focus or the clicks of the next test.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestHostWindow::showModeIsAByteProperty()
{
    ExamTextEdit edit;

    // setProperty() returns true only for a property declared in the class; for an undeclared name
    // it would add a dynamic one and return false.
    QVERIFY(edit.setProperty("ShowMode", QVariant::fromValue(quint8(2))));

    const QVariant mode = edit.property("ShowMode");
    // The exact type is compared because value<quint8>() would also convert an int, so the next
    // line alone would not notice a property of another width.
    QCOMPARE(mode.metaType(), QMetaType::fromType<quint8>());
    QCOMPARE(mode.value<quint8>(), quint8(2));
    QCOMPARE(edit.showMode(), quint8(2));
}

void TestHostWindow::comboSetsShowMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("modeless") << 0;
    QTest::newRow("modal pick") << 1;
    QTest::newRow("nothing shown") << 2;
}

void TestHostWindow::comboSetsShowMode()
{
    QFETCH(int, mode);
    HostWindow window([](QObject *, const QString &) { return true; });
    auto *combo = window.findChild<QComboBox *>(QStringLiteral("showModeCombo"));
    auto *edit = window.findChild<ExamTextEdit *>(QStringLiteral("examTextEdit"));
    // findChild() gives null when no child has that type and object name, so this stops the test
    // before the pointers are used.
    QVERIFY(combo && edit);
    window.show();
    // Starts from an entry other than the wanted one, so the keys have to cause a change: mode 2
    // starts at index 0, modes 0 and 1 at index 2.
    combo->setCurrentIndex(mode == 2 ? 0 : 2);
    combo->setFocus();

    // Home, then one Down per step, as a user picks an entry.
    QTest::keyClick(combo, Qt::Key_Home);
    // From the first entry, mode 2 takes two Down keys to reach index 2, and mode 0 takes none.
    for (int i = 0; i < mode; ++i)
        QTest::keyClick(combo, Qt::Key_Down);

    QCOMPARE(combo->currentText().left(1), QString::number(mode));
    QCOMPARE(edit->property("ShowMode").value<quint8>(), quint8(mode));
}

void TestHostWindow::buttonHandsFieldAndInstrumentToPicker()
{
    QObject *target = nullptr;
    QString instIdText;
    QString textSeen;
    HostWindow window([&](QObject *t, const QString &id) {
        target = t;
        instIdText = id;
        textSeen = t->property("text").toString();
        t->setProperty("text", QStringLiteral("血常规;尿常规"));
        return true;
    });
    window.setExamText(QStringLiteral("血常规"));
    window.show();
    auto *instIdEdit = window.findChild<QLineEdit *>(QStringLiteral("instIdEdit"));
    QVERIFY(instIdEdit);
    QCOMPARE(instIdEdit->text(), QStringLiteral("1"));
    // Without clearing, the typed digits would join the preset "1". The leading zero of "06" then
    // shows that the number is handed over as text and not converted on the way.
    instIdEdit->clear();
    QTest::keyClicks(instIdEdit, QStringLiteral("06"));

    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("pickButton")), Qt::LeftButton);

    auto *edit = window.findChild<ExamTextEdit *>(QStringLiteral("examTextEdit"));
    // The picker must get the edit field itself, since it writes its result straight into that
    // object's text property.
    QCOMPARE(target, edit);
    QCOMPARE(instIdText, QStringLiteral("06"));
    QCOMPARE(textSeen, QStringLiteral("血常规"));
    QCOMPARE(edit->text(), QStringLiteral("血常规;尿常规"));
}

void TestHostWindow::statusShowsPickerAnswer_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("status");
    QTest::newRow("true") << true << QStringLiteral("ShowVarnImeWindow: true");
    QTest::newRow("false") << false << QStringLiteral("ShowVarnImeWindow: false");
}

void TestHostWindow::statusShowsPickerAnswer()
{
    QFETCH(bool, answer);
    QFETCH(QString, status);
    HostWindow window([answer](QObject *, const QString &) { return answer; });
    window.show();

    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("pickButton")), Qt::LeftButton);

    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("statusLabel"))->text(), status);
}

void TestHostWindow::closingSignals()
{
    HostWindow window([](QObject *, const QString &) { return true; });
    window.show();
    bool closed = false;
    // The window and the test live in the same thread, so the lambda runs while close() is still
    // working and the flag can be checked right after it, without an event loop.
    connect(&window, &HostWindow::closed, this, [&] { closed = true; });

    window.close();

    QVERIFY(closed);
}

QTEST_MAIN(TestHostWindow)
#include "tst_hostwindow.moc"
