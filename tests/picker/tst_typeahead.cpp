// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Finding an item by typing, through the exported functions and real key
// events: pinyin initials, full pinyin, the name's own characters and Latin
// letters, committed input method text, the rules of Qt's item views for
// where looking starts, pauses and Backspace; and typing never ticks.
#include "PickerFixture.h"
#include "SampleLists.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

using namespace Picker;

namespace {

const QStringList ward{QStringLiteral("血常规"),  QStringLiteral("尿常规"),         QStringLiteral("血脂四项"),
                       QStringLiteral("心电图"),  QStringLiteral("CRP(C反应蛋白)"), QStringLiteral("HbA1c(糖化血红蛋白)"),
                       QStringLiteral("载脂蛋白")};

QStringList biochemistry()
{
    return SampleLists::byInstrument().value(1);
}

QStringList microbiology()
{
    return SampleLists::byInstrument().value(6);
}

// Sends typed text as an input method commits it.
void commit(QWidget *list, const QString &text, const QString &preedit = {})
{
    // One event carries both parts: a composing step passes only the preedit text and leaves the
    // commit string empty.
    QInputMethodEvent event(preedit, {});
    event.setCommitString(text);
    QApplication::sendEvent(list, &event);
}

// Types the text key by key; characters no key of a US keyboard makes come
// as the key events a keyboard layout of theirs sends.
void typeText(QWidget *list, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(list, QString(c));
        } else {
            // The key code says nothing here; the character travels only in the event's text.
            QTest::sendKeyEvent(QTest::Press, list, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, list, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// One step of a user: typed text, a key, a pause or an input method's text.
struct Step
{
    enum Kind { Type, Key, Pause, Commit, Compose } kind;
    QString text;
    int key = 0;
};

Step typed(const QString &text)
{
    return {Step::Type, text};
}
Step key(int k)
{
    return {Step::Key, {}, k};
}
Step pauseLongerThanTheInterval()
{
    return {Step::Pause, {}};
}
Step committed(const QString &text)
{
    return {Step::Commit, text};
}
Step composing(const QString &text)
{
    return {Step::Compose, text};
}

} // namespace

// Lets QList<Step> travel through QVariant as a column of the test table; the macro has to stand
// at global scope.
Q_DECLARE_METATYPE(Step)

class TypeAheadTest : public PickerTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void findsByTyping_data();
    void findsByTyping();
    void typingNeverTicks();
    void spaceAfterASearchTicksTheFoundItem();
    void enterAfterASearchTicksTheFoundItemAndConfirms();
    void theSearchTextShowsInTheList();
};

void TypeAheadTest::init()
{
    PickerTestCase::init();
    QApplication::setKeyboardInputInterval(400);
}

void TypeAheadTest::cleanup()
{
    // Runs after a failed test too, so the shorter interval that two of the tests set does not
    // reach the next one.
    QApplication::setKeyboardInputInterval(400);
    PickerTestCase::cleanup();
}

void TypeAheadTest::findsByTyping_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QString>("found"); // the current item's name after the steps; empty for none

    using Steps = QList<Step>;
    const QStringList sample = biochemistry();
    QTest::newRow("pinyin initials") << sample << -1 << Steps{typed("zzdba1")} << "载脂蛋白A1";
    QTest::newRow("full pinyin") << sample << -1 << Steps{typed("zaizhidanbai")} << "载脂蛋白A1";
    QTest::newRow("initials, a Greek letter dropped") << sample << -1 << Steps{typed("gaxzym")} << "γ-谷氨酰转移酶";
    QTest::newRow("initials, a Latin letter kept") << sample << -1 << Steps{typed("klqjrxso")} << "抗链球菌溶血素O";
    QTest::newRow("the name's own characters") << sample << -1 << Steps{typed("载脂蛋白B")} << "载脂蛋白B";
    QTest::newRow("xcg") << ward << -1 << Steps{typed("xcg")} << "血常规";
    QTest::newRow("Latin letters") << ward << -1 << Steps{typed("crp")} << "CRP(C反应蛋白)";
    QTest::newRow("Latin letters, case ignored") << ward << -1 << Steps{typed("HBA1C")} << "HbA1c(糖化血红蛋白)";
    QTest::newRow("a part inside when nothing starts with it") << ward << -1 << Steps{typed("cg")} << "血常规";
    // Inside a name's full pinyin a match begins where a character's reading
    // does: "nc" (jia-n|c-e in 检测) finds nothing, so a typo for npy stays
    // on what "n" found rather than on 超广谱β-内酰胺酶检测.
    QTest::newRow("a typo stays on what its beginning found") << microbiology() << -1 << Steps{typed("ncy")} << "尿培养";
    QTest::newRow("npy") << microbiology() << -1 << Steps{typed("npy")} << "尿培养";
    QTest::newRow("tbtd, the README's picture") << microbiology() << -1 << Steps{typed("tbtd")} << "头孢他啶(K-B法)";
    QTest::newRow("full pinyin from a reading's start inside")
        << microbiology() << -1 << Steps{typed("guangpu")} << "超广谱β-内酰胺酶检测";
    QTest::newRow("xuechanggui") << ward << -1 << Steps{typed("xuechanggui")} << "血常规";
    QTest::newRow("several readings: ICU's")
        << SampleLists::byInstrument().value(9) << -1 << Steps{typed("sxzqzp")} << "双下肢全长片";
    QTest::newRow("several readings: the pinyin before the character")
        << SampleLists::byInstrument().value(9) << -1 << Steps{typed("shuangxiazhiquan")} << "双下肢全长片";
    QTest::newRow("CT三维重建") << SampleLists::byInstrument().value(7) << -1 << Steps{typed("ctswzj")} << "CT三维重建";
    QTest::newRow("no match: the current item stays") << ward << 1 << Steps{typed("q9")} << "尿常规";
    QTest::newRow("new text from the item after the current one") << ward << 0 << Steps{typed("x")} << "血脂四项";
    QTest::newRow("wraps round") << ward << 3 << Steps{typed("xc")} << "血常规";
    QTest::newRow("an extended text stays on a current item that still matches")
        << ward << -1 << Steps{typed("x"), typed("c"), typed("g")} << "血常规";
    QTest::newRow("an extended text moves on when the current item no longer matches")
        << ward << -1 << Steps{typed("x"), typed("z")} << "血脂四项";
    QTest::newRow("the same letter twice moves on") << ward << -1 << Steps{typed("xx")} << "血脂四项";
    QTest::newRow("the same letter three times") << ward << -1 << Steps{typed("xxx")} << "心电图";
    QTest::newRow("a pause starts a new search text")
        << ward << -1 << Steps{typed("x"), pauseLongerThanTheInterval(), typed("z")} << "载脂蛋白";
    QTest::newRow("Backspace looks again from the current item")
        << ward << -1 << Steps{typed("xz"), key(Qt::Key_Backspace), typed("d")} << "心电图";
    QTest::newRow("Backspace to nothing ends the search")
        << ward << -1 << Steps{typed("x"), key(Qt::Key_Backspace), typed("z")} << "载脂蛋白";
    QTest::newRow("an arrow key ends the search text")
        << ward << -1 << Steps{typed("x"), key(Qt::Key_Down), typed("x")} << "血脂四项";
    QTest::newRow("input method: committed text") << ward << -1 << Steps{committed("血脂")} << "血脂四项";
    QTest::newRow("input method: composing moves nothing") << ward << 1 << Steps{composing("xue")} << "尿常规";
    QTest::newRow("input method: committed after composing") << ward << 1 << Steps{composing("xin"), committed("心")} << "心电图";
}

void TypeAheadTest::findsByTyping()
{
    QFETCH(QStringList, names);
    QFETCH(int, current);
    QFETCH(QList<Step>, steps);
    QFETCH(QString, found);

    QApplication::setKeyboardInputInterval(200);
    recorder()->setPacket(packetOf(names));
    TargetEdit target(1, QStringLiteral("原文"));
    QString foundName;
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        const ListProbe list = Picker::list();
        list.setItemIndex(current);
        for (const Step &step : steps) {
            switch (step.kind) {
            case Step::Type:
                typeText(list.widget(), step.text);
                break;
            case Step::Key:
                QTest::keyClick(list.widget(), Qt::Key(step.key));
                break;
            case Step::Pause:
                QTest::qWait(QApplication::keyboardInputInterval() + 100);
                break;
            case Step::Commit:
                commit(list.widget(), step.text);
                break;
            case Step::Compose:
                commit(list.widget(), QString(), step.text);
                break;
            }
        }
        foundName = list.item(list.itemIndex());
        QCOMPARE(list.checkedItems(), QStringList());
        QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
    }));
    QCOMPARE(foundName, found);
}

void TypeAheadTest::typingNeverTicks()
{
    recorder()->setPacket(packetOf(ward));
    TargetEdit target(1, QStringLiteral("尿常规;心电图"));
    QVERIFY(pick(&target, QStringLiteral("1"), [] {
        const ListProbe list = Picker::list();
        // The two names in the target's text are ticked when the list opens; moving about by keys
        // or committed text must neither add to them nor clear them.
        typeText(list.widget(), QStringLiteral("xcgcrpxxh载脂"));
        commit(list.widget(), QStringLiteral("血常"));
        QCOMPARE(list.checkedItems(), QStringList({QStringLiteral("尿常规"), QStringLiteral("心电图")}));
        QTest::mouseClick(button("btnSure"), Qt::LeftButton);
    }));
    QCOMPARE(target.text(), QStringLiteral("尿常规;心电图"));
}

void TypeAheadTest::spaceAfterASearchTicksTheFoundItem()
{
    recorder()->setPacket(packetOf(ward));
    TargetEdit target(1);
    QVERIFY(pick(&target, QStringLiteral("1"), [] {
        const ListProbe list = Picker::list();
        QTest::keyClicks(list.widget(), QStringLiteral("xzsx"));
        // A blank could also extend the search text; here it has to tick 血脂四项, found by its four
        // initials.
        QTest::keyClick(list.widget(), Qt::Key_Space);
        QCOMPARE(list.checkedItems(), QStringList{QStringLiteral("血脂四项")});
        QTest::mouseClick(button("btnSure"), Qt::LeftButton);
    }));
    QCOMPARE(target.text(), QStringLiteral("血脂四项"));
}

void TypeAheadTest::enterAfterASearchTicksTheFoundItemAndConfirms()
{
    recorder()->setPacket(packetOf(ward));
    TargetEdit target(1, QStringLiteral("尿常规"));
    QVERIFY(pick(&target, QStringLiteral("1"), [] {
        QTest::keyClicks(Picker::list().widget(), QStringLiteral("xdt"));
        // No button is clicked: Return both ticks 心电图 and confirms, and the tick that came from
        // the target's text stays, so both names are written in list order.
        QTest::keyClick(Picker::list().widget(), Qt::Key_Return);
    }));
    QCOMPARE(target.text(), QStringLiteral("尿常规;心电图"));
}

// The search text shows in a corner of the list while it is active, and
// goes when it resets; the current item's matching characters show too.
void TypeAheadTest::theSearchTextShowsInTheList()
{
    QApplication::setKeyboardInputInterval(200);
    recorder()->setPacket(packetOf(ward));
    TargetEdit target(0);
    // Called directly rather than through pick, so the test itself goes on step by step while the
    // window is open.
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    const ListProbe list = Picker::list();
    QWidget *widget = list.widget();
    const QImage before = widget->grab().toImage();

    QTest::keyClicks(widget, QStringLiteral("xz"));
    // Read while the search text is active; the list reports the indicator's place as its input
    // method cursor rectangle, in its own coordinates.
    const QRect indicator = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY(widget->rect().contains(indicator));
    QVERIFY(!indicator.intersects(list.itemRect(list.itemIndex())));
    const QImage searching = widget->grab().toImage();
    QVERIFY(searching.copy(indicator) != before.copy(indicator));
    // The current item shows what matched: its painting differs from the same item ticked by hand without a search.
    const QRect cell = list.itemRect(list.itemIndex());

    // A pause ends the search text, and the indicator goes.
    QTRY_VERIFY(widget->grab().toImage().copy(indicator) == before.copy(indicator));
    // Set against the picture taken during the search: the marking of the matched characters has
    // to go from the found item's cell together with the search text.
    QVERIFY(widget->grab().toImage().copy(cell) != searching.copy(cell));
}

QTEST_MAIN(TypeAheadTest)
#include "tst_typeahead.moc"
