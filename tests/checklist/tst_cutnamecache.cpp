// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "CutNameCache.h"
#include "DistinctElision.h"
#include "PackedTexts.h"

#include <QFontMetrics>
#include <QTest>

#include <utility>

using namespace varn::platform;

namespace {

QFont listFont()
{
    QFont font;
    font.setPixelSize(15);
    return font;
}

int widthOf(const QString &text)
{
    return QFontMetrics(listFont()).horizontalAdvance(text);
}

QStringList textsOf(CutNameCache &cache, qsizetype count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << cache.visibleText(i);
    return texts;
}

const QStringList redCells{QStringLiteral("平均红细胞血红蛋白含量"), QStringLiteral("平均红细胞血红蛋白浓度")};

} // namespace

using Part = std::pair<qsizetype, qsizetype>;
Q_DECLARE_METATYPE(Part)

class TestCutNameCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsWhatTheElisionGives_data();
    void showsWhatTheElisionGives();
    void followsTheNamesAndTheWidth();
    void refillWithOtherNamesKeepsNoOldText();
    void refillWithTheSameNamesKeepsTheTexts();
    void keepsAFewScreensOfTexts();
    void shownPart_data();
    void shownPart();
};

void TestCutNameCache::showsWhatTheElisionGives_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("room");

    QTest::newRow("differing at the end") << redCells << QStringLiteral("平均红细胞血");
    QTest::newRow("names that fit") << QStringList{QStringLiteral("血常规"), QStringLiteral("尿常规")}
                                    << QStringLiteral("血常规血常规");
    QTest::newRow("not even the ellipsis fits") << QStringList{QStringLiteral("头颅CT")} << QString();
}

// The texts of a paint's cells, worked out at once, are those the elision
// gives each, and an item is cut exactly where its text is not its name.
void TestCutNameCache::showsWhatTheElisionGives()
{
    QFETCH(QStringList, names);
    QFETCH(QString, room);

    const PackedTexts items(names);
    CutNameCache cache(items);
    cache.setFont(listFont(), widthOf(room));
    cache.prepare(0, items.size());
    QCOMPARE(cache.size(), items.size());
    for (int i = 0; i < names.size(); ++i) {
        const QString shown = cache.visibleText(i);
        QCOMPARE(shown, DistinctElision(items, listFont(), widthOf(room)).text(i));
        QCOMPARE(cache.isCut(i), shown != names[i]);
    }
}

void TestCutNameCache::followsTheNamesAndTheWidth()
{
    PackedTexts items(QStringList{redCells[0]});
    const QFont font = listFont();
    CutNameCache cache(items);
    cache.setFont(font, widthOf(QStringLiteral("平均红细胞血")));
    QVERIFY(cache.isCut(0));

    cache.setFont(font, widthOf(items.at(0).toString()));
    QVERIFY(!cache.isCut(0));

    items.append(redCells[1]);
    cache.namesChanged();
    cache.setFont(font, widthOf(QStringLiteral("平均红细胞血")));
    QVERIFY(cache.visibleText(0).endsWith(QStringLiteral("含量")));
    QVERIFY(cache.visibleText(1).endsWith(QStringLiteral("浓度")));
}

// A list cleared and filled again keeps the texts worked out before only
// for the same names; other names get texts of their own.
void TestCutNameCache::refillWithOtherNamesKeepsNoOldText()
{
    const QStringList &first = redCells;
    const QStringList second{QStringLiteral("平均红细胞血红蛋白含量"), QStringLiteral("平均红细胞体积分布宽度")};
    const int width = widthOf(QStringLiteral("平均红细胞血"));
    PackedTexts fresh(second);
    CutNameCache freshCache(fresh);
    freshCache.setFont(listFont(), width);

    PackedTexts items(first);
    CutNameCache cache(items);
    cache.setFont(listFont(), width);
    const QStringList firstTexts = textsOf(cache, items.size());

    cache.namesCleared(std::exchange(items, PackedTexts()));
    for (const QString &name : second)
        items.append(name);
    cache.namesChanged();
    QCOMPARE(textsOf(cache, items.size()), textsOf(freshCache, fresh.size()));
    QVERIFY(textsOf(cache, items.size()) != firstTexts);

    cache.namesCleared(std::exchange(items, PackedTexts(second)));
    cache.namesChanged();
    QCOMPARE(textsOf(cache, items.size()), textsOf(freshCache, fresh.size()));
}

// The same names again, after a clearing and however often cleared before
// they come back, keep their texts: none is worked out again.
void TestCutNameCache::refillWithTheSameNamesKeepsTheTexts()
{
    PackedTexts items(redCells);
    CutNameCache cache(items);
    cache.setFont(listFont(), widthOf(QStringLiteral("平均红细胞血")));
    const QStringList before = textsOf(cache, items.size());

    cache.namesCleared(std::exchange(items, PackedTexts()));
    cache.namesCleared(std::exchange(items, PackedTexts()));
    items = PackedTexts(redCells);
    cache.namesChanged();
    QCOMPARE(cache.size(), before.size());
    cache.prepare(0, items.size());
    QCOMPARE(cache.size(), before.size());
    QCOMPARE(textsOf(cache, items.size()), before);

    // A new font or width forgets them.
    cache.setFont(listFont(), widthOf(QStringLiteral("平均红细胞血红")));
    QCOMPARE(cache.size(), 0);
}

void TestCutNameCache::keepsAFewScreensOfTexts()
{
    QStringList names;
    for (int i = 0; i < 10000; ++i)
        names << QStringLiteral("检查项目%1").arg(i);
    const PackedTexts items(names);
    CutNameCache cache(items);
    cache.setFont(listFont(), widthOf(QStringLiteral("检查项目")));
    for (int first = 0; first < items.size(); first += 84) {
        cache.prepare(first, first + 84);
        QVERIFY(cache.size() <= 4096);
        QVERIFY(cache.size() >= std::min<qsizetype>(84, items.size() - first));
    }
    QCOMPARE(cache.visibleText(0), DistinctElision(items, listFont(), widthOf(QStringLiteral("检查项目"))).text(0));
}

void TestCutNameCache::shownPart_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<Part>("part");
    QTest::addColumn<bool>("inView");

    // 头孢呋辛(K-B法) cut to two or three characters, "…" and its end from "B法)" on.
    const QString cut = QStringLiteral("头孢呋…B法)");
    QTest::newRow("a name shown whole") << QStringLiteral("头孢呋辛(K-B法)") << Part{2, 2} << true;
    QTest::newRow("in the beginning kept") << cut << Part{0, 2} << true;
    QTest::newRow("in the end kept") << cut << Part{8, 2} << true;
    QTest::newRow("in the part cut out") << cut << Part{3, 2} << false;
    QTest::newRow("across the cut") << cut << Part{1, 3} << false;
    QTest::newRow("nothing") << cut << Part{0, 0} << false;
}

// Where the characters typing matched show in a cut name's text: the same
// characters there, or nowhere when the cut leaves any of them out.
void TestCutNameCache::shownPart()
{
    QFETCH(QString, room);
    QFETCH(Part, part);
    QFETCH(bool, inView);

    const QString name = QStringLiteral("头孢呋辛(K-B法)");
    const PackedTexts items(QStringList{name});
    CutNameCache cache(items);
    cache.setFont(listFont(), widthOf(room));
    const QString text = cache.visibleText(0);
    QCOMPARE(cache.isCut(0), room != name);
    const Part shown = cache.shownPart(0, part);
    if (inView) {
        QCOMPARE(shown.second, part.second);
        QCOMPARE(text.mid(shown.first, shown.second), name.mid(part.first, part.second));
    } else {
        QCOMPARE(shown, Part(0, 0));
    }
}

QTEST_MAIN(TestCutNameCache)
#include "tst_cutnamecache.moc"
