// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "PackedTexts.h"
#include "Pinyin.h"
#include "SearchKeyIndex.h"

#include <QTest>

using varn::platform::PackedTexts;
using varn::platform::SearchKeyIndex;
using varn::platform::searchKeysOf;

namespace {

// Wraps the view without copying, so the result is good only while the characters behind the key
// stay put. The length is passed along, so the key needs no terminating NUL.
QLatin1String latin1(std::string_view key)
{
    return QLatin1String(key.data(), qsizetype(key.size()));
}

} // namespace

// Checks search keys in three layers. The first test pins the two keys of single names to literal
// values, and the second pins where a typed key may match inside the full one. The third compares
// an index with searchKeysOf instead of literals, so it relies on the first for the values being
// right. Qt Test runs a slot once for each row of its namesake ending in _data.
class TestSearchKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysOfName_data();
    void keysOfName();
    void fullPinyinMatchesFromAReadingsStart_data();
    void fullPinyinMatchesFromAReadingsStart();
    void indexHoldsTheKeysOfEveryName();
};

void TestSearchKeys::keysOfName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fullPinyin");
    QTest::addColumn<QString>("initials");

    const auto row = [](const char *tag, const char16_t *name, const char *fullPinyin, const char *initials) {
        QTest::newRow(tag) << QStringView(name).toString() << QString::fromLatin1(fullPinyin) << QString::fromLatin1(initials);
    };
    row("Han only", u"血常规", "xuechanggui", "xcg");
    // Each Han character gives its whole reading to one key and the first letter to the other,
    // while a letter or digit goes into both: zai zhi dan bai a 1 gives z z d b a 1.
    row("Han, letter, digit", u"载脂蛋白A1", "zaizhidanbaia1", "zzdba1");
    row("Greek letter and hyphen dropped", u"γ-谷氨酰转移酶", "guanxianzhuanyimei", "gaxzym");
    row("trailing capital", u"抗链球菌溶血素O", "kanglianqiujunrongxuesuo", "klqjrxso");
    row("Latin only, mixed case", u"HbA1c", "hba1c", "hba1c");
    row("capitals only", u"CRP", "crp", "crp");
    row("capital inside", u"超敏C反应蛋白", "chaomincfanyingdanbai", "cmcfydb");
    row("Han then mixed case", u"糖化血红蛋白HbA1c", "tanghuaxuehongdanbaihba1c", "thxhdbhba1c");
    row("digits around a hyphen", u"糖类抗原19-9", "tangleikangyuan199", "tlky199");
    row("slash", u"谷草/谷丙比值", "gucaogubingbizhi", "gcgbbz");
    row("brackets and hyphen", u"青霉素G(K-B法)", "qingmeisugkbfa", "qmsgkbf");
    row("lower-case Latin inside", u"乙型肝炎病毒e抗原", "yixingganyanbingduekangyuan", "yxgybdeky");
    row("Greek letter then digit", u"β2-微球蛋白", "2weiqiudanbai", "2wqdb");
    row("two Greek-led parts", u"α-L-岩藻糖苷酶", "lyanzaotangganmei", "lyztgm");
    row("Roman numeral dropped", u"凝血因子Ⅷ活性", "ningxueyinzihuoxing", "nxyzhx");
    row("trailing blanks", u"尿胆原  ", "niaodanyuan", "ndy");
    // Full-width forms are dropped, not folded to ASCII, so only the two Han characters leave
    // anything.
    row("full-width letters, digit and brackets", u"ＡＢＯ血型（１）", "xuexing", "xx");
    row("ideographic space and comma", u"血清\u3000铁、", "xueqingtie", "xqt");
    row("ü written u", u"绿脓杆菌", "lunongganjun", "lngj");
    row("Extension A", u"\u3400", "qiu", "q");
    row("surrogate pair dropped", u"\U00020000血", "xue", "x");
    row("lone surrogates dropped", u"\xD840血\xDC00", "xue", "x");
    // U+4DC0 lies in the gap between Extension A, which ends at U+4DBF, and the main block, which
    // starts at U+4E00.
    row("Yijing hexagram dropped", u"\u4DC0血", "xue", "x");
    row("several readings: ICU's", u"双下肢全长片", "shuangxiazhiquanzhangpian", "sxzqzp");
    row("empty", u"", "", "");
    row("nothing kept", u"(-/)", "", "");
}

void TestSearchKeys::keysOfName()
{
    QFETCH(QString, name);
    QFETCH(QString, fullPinyin);
    QFETCH(QString, initials);
    const varn::platform::SearchKeys keys = searchKeysOf(name);
    QCOMPARE(keys.fullPinyin, fullPinyin);
    QCOMPARE(keys.initials, initials);
}

void TestSearchKeys::fullPinyinMatchesFromAReadingsStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    // An offset into the full pinyin, not into the name.
    QTest::addColumn<int>("at"); // -1 for nowhere

    const auto row = [](const char *tag, const char16_t *name, const char *key, int at) {
        QTest::newRow(tag) << QStringView(name).toString() << QString::fromLatin1(key) << at;
    };
    // 超广谱β-内酰胺酶检测: chao guang pu nei xian an mei jian ce
    row("across two readings", u"超广谱β-内酰胺酶检测", "nc", -1);
    // A match has to begin where a reading begins but may end inside a later one. The readings
    // before jian take 4+5+2+3+4+2+3 = 23 letters.
    row("a reading and the next one's start", u"超广谱β-内酰胺酶检测", "jianc", 23);
    row("the last reading", u"超广谱β-内酰胺酶检测", "ce", 27);
    row("past a dropped letter", u"超广谱β-内酰胺酶检测", "neixian", 11);
    row("the beginning", u"尿培养", "niao", 0);
    row("the end of a reading", u"尿培养", "g", -1);
    row("inside a reading only", u"尿培养", "iao", -1);
    // In "jianan" the first "an", at 2, is inside jian; the search has to go on past it to the one
    // at 4.
    row("inside one reading, then at another's start", u"检安", "an", 4);
    row("a reading that is also inside the one before", u"谷氨酰", "an", 2);
    row("each Latin letter and digit its own part", u"CRP(C反应蛋白)", "rpc", 1);
    row("not there at all", u"血常规", "q", -1);
}

void TestSearchKeys::fullPinyinMatchesFromAReadingsStart()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    QFETCH(int, at);

    // Both byte arrays are named because the views passed below point into them and would dangle
    // on temporaries.
    const QByteArray fullPinyin = searchKeysOf(name).fullPinyin.toLatin1();
    const QByteArray wanted = key.toLatin1();
    const size_t found = varn::platform::findInFullPinyin(name, std::string_view(fullPinyin.constData(), size_t(fullPinyin.size())),
                                                          std::string_view(wanted.constData(), size_t(wanted.size())));
    QCOMPARE(found == std::string_view::npos ? -1 : int(found), at);
}

// A list's keys, built a few names at a time and again after more names
// come or all go: each name's keys as searchKeysOf gives them.
void TestSearchKeys::indexHoldsTheKeysOfEveryName()
{
    // Six names against steps of four: the first step leaves two, and the second asks for more
    // than remain. Names with empty keys sit among the others, so a slip in position would show.
    const QStringList ward{QStringLiteral("血常规"), QStringLiteral("载脂蛋白A1"),        QString(),
                           QStringLiteral("(-/)"),   QStringLiteral("糖化血红蛋白HbA1c"), QStringLiteral("\U00020000血")};
    PackedTexts names(ward);
    // The index follows the list itself: a later append to names makes it incomplete without a
    // call on the index. The list is therefore declared first and outlives it.
    SearchKeyIndex index(names);
    // Reads the keys of every name now in the list, so it is called only once the index has caught
    // up.
    const auto keysMatch = [&] {
        for (qsizetype i = 0; i < names.size(); ++i) {
            const varn::platform::SearchKeys keys = searchKeysOf(names.at(i));
            if (latin1(index.fullPinyin(i)) != keys.fullPinyin || latin1(index.initials(i)) != keys.initials)
                return false;
        }
        return true;
    };

    QVERIFY(!index.isComplete());
    index.buildSome(4);
    QVERIFY(!index.isComplete());
    index.buildSome(4);
    QVERIFY(index.isComplete());
    QVERIFY(keysMatch());

    names.append(QStringLiteral("心电图"));
    QVERIFY(!index.isComplete());
    index.buildAll();
    QVERIFY(keysMatch());

    // List and index are emptied together, and an empty list counts as complete. The name added
    // next takes position 0, where keys left from the old first name would show as a mismatch.
    names.clear();
    index.clear();
    QVERIFY(index.isComplete());
    names.append(QStringLiteral("尿常规"));
    index.buildAll();
    QVERIFY(keysMatch());
}

QTEST_MAIN(TestSearchKeys)
#include "tst_searchkeys.moc"
