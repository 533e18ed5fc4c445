// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "DistinctElision.h"
#include "PackedTexts.h"

#include <QFontMetrics>
#include <QTest>

using namespace varn::platform;

namespace {

// One UTF-16 code unit, which is why visibleTexts() can skip it with at + 1.
const QString ellipsis = QStringLiteral("…");

} // namespace

class TestDistinctElision : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void visibleTexts_data();
    void visibleTexts();
    // Runs over the same rows as visibleTexts(), so a row added there is tested both ways.
    void sameTextsAtOnceOrOneByOne_data();
    void sameTextsAtOnceOrOneByOne();
};

void TestDistinctElision::visibleTexts_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("room"); // the width of this text is the width available
    // Only the part a row insists on; the rules checked for all rows, such as different names
    // getting different texts, apply whether or not it is given.
    QTest::addColumn<QStringList>("mustKeep"); // per name: a part that must stay in view, or ""

    // The second name has the same end as the first, so only its third character tells the two
    // apart and "他" must stay. The others differ from the first in the letters before "法)", so
    // their ends must stay.
    const QStringList cephalosporins{QStringLiteral("头孢呋辛(K-B法)"), QStringLiteral("头孢他啶(K-B法)"),
                                     QStringLiteral("头孢呋辛(MIC法)"), QStringLiteral("头孢呋辛(E-test法)")};
    QTest::newRow("differing at the beginning and at the end")
        << cephalosporins << QStringLiteral("头孢呋辛(K-B") << QStringList{"B法)", "他", "IC法)", "st法)"};
    QTest::newRow("differing at the end only")
        << QStringList{QStringLiteral("平均红细胞血红蛋白含量"), QStringLiteral("平均红细胞血红蛋白浓度")}
        << QStringLiteral("平均红细胞血") << QStringList{"含量", "浓度"};
    // The names share their first eight characters and their last three, so the texts can differ
    // only if something between these stays in view. Which side it is kept on is left open.
    QTest::newRow("differing in the middle")
        << QStringList{QStringLiteral("子宫附件彩超(经腹)检查"), QStringLiteral("子宫附件彩超(经阴道)检查")}
        << QStringLiteral("子宫附件彩超(经") << QStringList{"", ""};
    QTest::newRow("names that fit") << QStringList{QStringLiteral("血常规"), QStringLiteral("尿常规")}
                                    << QStringLiteral("血常规血常规") << QStringList{"血常规", "尿常规"};
    // Equal names cannot be told apart and must get equal texts. The third name is exactly as wide
    // as the room, so it is shown whole, and the cut texts must still differ from it.
    QTest::newRow("equal names") << QStringList{QStringLiteral("天门冬氨酸氨基转移酶"), QStringLiteral("天门冬氨酸氨基转移酶"),
                                                QStringLiteral("天门冬氨酸")}
                                 << QStringLiteral("天门冬氨酸") << QStringList{"", "", "天门冬氨酸"};
    // The shorter name fits whole and is also the beginning of the longer one, so the longer one
    // has to show its end.
    QTest::newRow("one name a beginning of the other")
        << QStringList{QStringLiteral("CT头颅平扫"), QStringLiteral("CT头颅平扫+增强扫描")} << QStringLiteral("CT头颅平扫")
        << QStringList{"CT头颅平扫", "描"};
    QTest::newRow("Latin names") << QStringList{QStringLiteral("Haemoglobin A1c (HPLC)"),
                                                QStringLiteral("Haemoglobin A1c (IFCC)")}
                                 << QStringLiteral("Haemoglobin A") << QStringList{"PLC)", "FCC)"};
    // U+20000 takes two code units in a QString, so a cut counted in units could fall inside it.
    QTest::newRow("a character outside the BMP")
        << QStringList{QStringLiteral("检查\U00020000项目甲乙丙丁"), QStringLiteral("检查\U00020000项目甲乙丙戊")}
        << QStringLiteral("检查项目甲") << QStringList{"丁", "戊"};
    // A cell of a form 215 pixels wide: its last character fits beside the
    // ellipsis, its first does not.
    QTest::newRow("no beginning fits beside the ellipsis")
        << QStringList{QStringLiteral("头颅CT")} << QStringLiteral("…T") << QStringList{"T"};
    QTest::newRow("only a beginning of two code units fits")
        << QStringList{QStringLiteral("\U00020000头颅")} << QStringLiteral("…\U00020000")
        << QStringList{QStringLiteral("\U00020000")};
    QTest::newRow("a beginning alone tells them apart")
        << QStringList{QStringLiteral("头孢他啶(K-B法)"), QStringLiteral("头孢呋辛(K-B法)")} << QStringLiteral("头孢他…")
        << QStringList{"头孢他", "头孢呋"};
    // Both names end in "乙", so an end of one character would not do; two are needed.
    QTest::newRow("an end alone tells them apart") << QStringList{QStringLiteral("头颅平扫甲乙"), QStringLiteral("头颅平扫丙乙")}
                                                   << QStringLiteral("…甲乙") << QStringList{"甲乙", "丙乙"};
    QTest::newRow("not even the ellipsis fits") << QStringList{QStringLiteral("头颅CT")} << QString() << QStringList{""};
}

void TestDistinctElision::visibleTexts()
{
    QFETCH(QStringList, names);
    QFETCH(QString, room);
    QFETCH(QStringList, mustKeep);

    const PackedTexts items(names);
    QFont font = QFont();
    font.setPixelSize(15);
    const QFontMetrics metrics(font);
    // Measuring the room in the font the elision is given keeps the rows free of pixel counts,
    // which would change with the font installed.
    const int width = metrics.horizontalAdvance(room);
    DistinctElision elision(items, font, width);
    QStringList texts;

    for (int i = 0; i < names.size(); ++i) {
        const QString &name = names[i];
        const QString shown = elision.text(i);
        texts.append(shown);
        if (shown == name) {
            QVERIFY(metrics.horizontalAdvance(name) <= width);
        } else if (shown.isEmpty()) {
            // An empty text is accepted only where the ellipsis alone is too wide.
            QVERIFY(metrics.horizontalAdvance(ellipsis) > width);
        } else {
            // A beginning and an end around the ellipsis, within the width.
            const qsizetype at = shown.indexOf(ellipsis);
            QVERIFY2(at >= 0, qPrintable(shown));
            const QString beginning = shown.left(at);
            const QString end = shown.mid(at + 1);
            QVERIFY2(name.startsWith(beginning) && name.endsWith(end), qPrintable(shown));
            // Neither side of the cut may hold half a surrogate pair. The isEmpty() tests come
            // first because back() and front() must not be called on an empty string.
            QVERIFY2((beginning.isEmpty() || !beginning.back().isHighSurrogate())
                         && (end.isEmpty() || !end.front().isLowSurrogate()),
                     qPrintable(shown));
            QVERIFY2(metrics.horizontalAdvance(shown) <= width, qPrintable(shown));
        }
        if (!mustKeep[i].isEmpty())
            QVERIFY2(shown.contains(mustKeep[i]), qPrintable(shown));
        // Comparing with the earlier texts covers each pair once, and in both directions: equal
        // names must have equal texts, different names different ones.
        for (int j = 0; j < i; ++j) {
            const bool sameName = names[j] == name;
            QVERIFY2((texts[j] == shown) == sameName, qPrintable(shown));
        }
    }
}

void TestDistinctElision::sameTextsAtOnceOrOneByOne_data()
{
    visibleTexts_data();
}

// A paint works out the texts of all its cells at once: each the text it
// has when asked for alone.
void TestDistinctElision::sameTextsAtOnceOrOneByOne()
{
    QFETCH(QStringList, names);
    QFETCH(QString, room);

    const PackedTexts items(names);
    QFont font;
    font.setPixelSize(15);
    const int width = QFontMetrics(font).horizontalAdvance(room);
    QList<qsizetype> all;
    for (qsizetype i = 0; i < items.size(); ++i)
        all.append(i);
    // The indexes are passed in ascending order from 0, so atOnce[i] is compared with the text of
    // name i.
    const QStringList atOnce = DistinctElision(items, font, width).texts(all);
    // A new elision for each name means that no text can depend on those asked for before it,
    // unlike in visibleTexts(), where one object serves all the names.
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(atOnce[i], DistinctElision(items, font, width).text(i));
}

// QFont and QFontMetrics need a running GUI application, which this macro creates before the tests
// start when the test is built with Qt Gui.
QTEST_MAIN(TestDistinctElision)
#include "tst_distinctelision.moc"
