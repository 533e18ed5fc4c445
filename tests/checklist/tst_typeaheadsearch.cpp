// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// TypeAhead by itself: what a sequence of typed text, pauses and Backspace
// finds in a list of names, where looking starts, and which characters of a
// name the search text matches.
#include "PackedTexts.h"
#include "TypeAhead.h"

#include <QTest>

using namespace varn::platform;

namespace {

// The tables below name items by their place in this list, so a name put in anywhere but at the
// end shifts the expected numbers. The order matters as well: items 0, 2 and 3 begin with an x in
// pinyin, item 5 has 血 further in, and item 4 begins with a C that is also the initial of 常 inside
// items 0 and 1.
const QStringList ward{QStringLiteral("血常规"),  QStringLiteral("尿常规"),         QStringLiteral("血脂四项"),
                       QStringLiteral("心电图"),  QStringLiteral("CRP(C反应蛋白)"), QStringLiteral("HbA1c(糖化血红蛋白)"),
                       QStringLiteral("载脂蛋白")};

// One step of a user: text typed within the input interval, text typed
// after a pause, or Backspace.
struct Step
{
    // finds() turns Type and TypeAfterPause into the last argument of TypeAhead::type, false and
    // true, so no test has to wait for a real pause.
    enum Kind { Type, TypeAfterPause, Backspace } kind;
    QString text;
};

Step typed(const char *text)
{
    return {Step::Type, QString::fromUtf8(text)};
}
Step typedAfterPause(const char *text)
{
    return {Step::TypeAfterPause, QString::fromUtf8(text)};
}
// The text stays empty, as finds() does not read it for this kind.
Step backspace()
{
    return {Step::Backspace, {}};
}

} // namespace

// Lets QFETCH and addColumn carry steps inside a QVariant. It has to stand at global scope,
// outside the unnamed namespace, because the macro specialises a template of Qt's.
Q_DECLARE_METATYPE(Step)

class TestTypeAheadSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void finds_data();
    void finds();
    void matchedPart_data();
    void matchedPart();
    void resetEndsTheSearch();
};

void TestTypeAheadSearch::finds_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QList<int>>("found"); // what each step answers; -1 for nothing found
    QTest::addColumn<QString>("searchText"); // after the last step

    using Steps = QList<Step>;
    using Found = QList<int>;
    QTest::newRow("initials") << ward << -1 << Steps{typed("xcg")} << Found{0} << "xcg";
    QTest::newRow("full pinyin") << ward << -1 << Steps{typed("xuezhi")} << Found{2} << "xuezhi";
    QTest::newRow("the name's own characters") << ward << -1 << Steps{typed("载脂")} << Found{6} << "载脂";
    QTest::newRow("Latin letters, case ignored") << ward << -1 << Steps{typed("HBA1C")} << Found{5} << "HBA1C";
    // Item 0 comes first and has the initial c of 常 inside, but item 4 starts with C, and a
    // beginning anywhere in the list wins.
    QTest::newRow("a beginning before a part inside") << ward << -1 << Steps{typed("c")} << Found{4} << "c";
    QTest::newRow("a part inside when nothing starts with it") << ward << -1 << Steps{typed("cg")} << Found{0} << "cg";
    QTest::newRow("nothing found") << ward << 1 << Steps{typed("q9")} << Found{-1} << "q9";
    // Inside the full pinyin only from where a character's reading begins.
    const QStringList microbiology{QStringLiteral("尿培养"), QStringLiteral("超广谱β-内酰胺酶检测"), QStringLiteral("血常规")};
    // The letters n and c do meet in "jiance", the reading of 检测, but the n ends one reading and
    // the c starts the next.
    QTest::newRow("not across two readings") << microbiology << -1 << Steps{typed("nc")} << Found{-1} << "nc";
    // The two -1 answers leave item 0 current, because finds() moves only on an answer of 0 or
    // more.
    QTest::newRow("a typo stays where its beginning was found")
        << microbiology << -1 << Steps{typed("n"), typed("c"), typed("y")} << Found{0, -1, -1} << "ncy";
    // Item 0 has a g only at the end of "yang"; item 1 has 广, whose reading starts with one.
    QTest::newRow("not the end of a reading") << microbiology << -1 << Steps{typed("g")} << Found{1} << "g";
    QTest::newRow("from a reading's start inside") << microbiology << -1 << Steps{typed("jiance")} << Found{1} << "jiance";
    QTest::newRow("an empty list") << QStringList() << -1 << Steps{typed("x")} << Found{-1} << "x";
    // Looking from item 0 itself would answer 0; starting at item 1 gives 2.
    QTest::newRow("a new text from the item after the current one") << ward << 0 << Steps{typed("x")} << Found{2} << "x";
    QTest::newRow("wraps round to the first item") << ward << 3 << Steps{typed("xc")} << Found{0} << "xc";
    QTest::newRow("an extended text stays on a current item that still matches")
        << ward << -1 << Steps{typed("x"), typed("c"), typed("g")} << Found{0, 0, 0} << "xcg";
    QTest::newRow("an extended text moves on when the current item no longer matches")
        << ward << -1 << Steps{typed("x"), typed("z")} << Found{0, 2} << "xz";
    // The text grows to "xxxx" but is looked for as a single x from the item after the current
    // one. From item 3 the search goes round to 0 although item 5 has 血 inside, since beginnings
    // come first.
    QTest::newRow("one letter again and again moves on")
        << ward << -1 << Steps{typed("x"), typed("x"), typed("x"), typed("x")} << Found{0, 2, 3, 0} << "xxxx";
    QTest::newRow("one letter again, case ignored") << ward << -1 << Steps{typed("x"), typed("X")} << Found{0, 2} << "xX";
    QTest::newRow("a pause starts a new text") << ward << -1 << Steps{typed("x"), typedAfterPause("z")} << Found{0, 6} << "z";
    // "xz" finds 2. Backspace leaves "x", which item 2 still matches, so the answer stays 2 and
    // does not go back to 0; "xd" then moves on to 3.
    QTest::newRow("Backspace looks again from the current item")
        << ward << -1 << Steps{typed("xz"), backspace(), typed("d")} << Found{2, 2, 3} << "xd";
    // The answer is -1 although item 0 stays current: with no text left there is nothing to find.
    QTest::newRow("Backspace to nothing ends the search") << ward << -1 << Steps{typed("x"), backspace()} << Found{0, -1} << "";
    QTest::newRow("Backspace with no search") << ward << 2 << Steps{backspace()} << Found{-1} << "";
}

// The list makes what a step finds its current item; the next step looks from there.
void TestTypeAheadSearch::finds()
{
    QFETCH(QStringList, names);
    QFETCH(int, current);
    QFETCH(QList<Step>, steps);
    QFETCH(QList<int>, found);
    QFETCH(QString, searchText);

    const PackedTexts items(names);
    TypeAhead typeAhead(items);
    QList<int> answers;
    for (const Step &step : steps) {
        const int answer = step.kind == Step::Backspace ? typeAhead.backspace(current)
                                                        : typeAhead.type(step.text, current, step.kind == Step::TypeAfterPause);
        answers << answer;
        if (answer >= 0)
            current = answer;
    }
    QCOMPARE(answers, found);
    QCOMPARE(typeAhead.text(), searchText);
    // A search that found nothing is still active: after "q9" the text is kept and can be extended
    // or taken back.
    QCOMPARE(typeAhead.isActive(), !searchText.isEmpty());
}

void TestTypeAheadSearch::matchedPart_data()
{
    QTest::addColumn<QString>("typedText");
    QTest::addColumn<int>("index");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("length");

    QTest::newRow("the name's beginning") << "血脂" << 2 << qsizetype(0) << qsizetype(2);
    // Positions count the name's characters, Latin letters and the bracket included: C, R, P, (
    // and C take 0 to 4, so 反 is at 5.
    QTest::newRow("inside the name") << "反应" << 4 << qsizetype(5) << qsizetype(2);
    QTest::newRow("Latin letters, case ignored") << "hba1c" << 5 << qsizetype(0) << qsizetype(5);
    QTest::newRow("full pinyin: the characters it spells") << "xuezhi" << 2 << qsizetype(0) << qsizetype(2);
    // The z spells only the start of "zhi", yet the whole of 脂 counts as matched, giving two
    // characters.
    QTest::newRow("full pinyin, part of a syllable") << "xuez" << 2 << qsizetype(0) << qsizetype(2);
    QTest::newRow("full pinyin inside") << "changgui" << 1 << qsizetype(1) << qsizetype(2);
    QTest::newRow("initials") << "xdt" << 3 << qsizetype(0) << qsizetype(3);
    QTest::newRow("initials inside") << "cg" << 0 << qsizetype(1) << qsizetype(2);
    // "ngg" occurs in "changgui" but starts in the middle of a reading, so the part is empty.
    QTest::newRow("inside a reading: nothing") << "ngg" << 0 << qsizetype(0) << qsizetype(0);
    QTest::newRow("one letter repeated: that letter") << "xx" << 2 << qsizetype(0) << qsizetype(1);
    QTest::newRow("an item it does not match") << "xcg" << 3 << qsizetype(0) << qsizetype(0);
    // The list has seven names, so 7 is the first index past its end.
    QTest::newRow("an index out of range") << "xcg" << 7 << qsizetype(0) << qsizetype(0);
    QTest::newRow("no index") << "xcg" << -1 << qsizetype(0) << qsizetype(0);
}

void TestTypeAheadSearch::matchedPart()
{
    QFETCH(QString, typedText);
    QFETCH(int, index);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, length);

    const PackedTexts items(ward);
    TypeAhead typeAhead(items);
    // The answer is not needed: matchedPart takes its own index, which may be another item than
    // the one found. "changgui" finds item 0 here, while its row asks about item 1.
    typeAhead.type(typedText, -1, true);
    QCOMPARE(typeAhead.matchedPart(index), std::make_pair(start, length));
}

// The last call passes false, as if typed without a pause. Without the reset its x would extend
// "xc"; after it, x is a new text looked for from item 1, which finds 2.
void TestTypeAheadSearch::resetEndsTheSearch()
{
    const PackedTexts items(ward);
    TypeAhead typeAhead(items);
    QCOMPARE(typeAhead.type(u"xc", -1, true), 0);

    typeAhead.reset();

    QVERIFY(!typeAhead.isActive());
    QCOMPARE(typeAhead.text(), QString());
    QCOMPARE(typeAhead.matchedPart(0), std::make_pair(qsizetype(0), qsizetype(0)));
    // The next text is a new one, looked for from the item after the current one.
    QCOMPARE(typeAhead.type(u"x", 0, false), 2);
}

QTEST_MAIN(TestTypeAheadSearch)
#include "tst_typeaheadsearch.moc"
