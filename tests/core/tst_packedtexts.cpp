// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Texts packed in one buffer: built, appended to and compared as a list of
// strings would be.
#include "PackedTexts.h"

#include <QTest>

using namespace varn::platform;

namespace {

// Copies the texts out into strings through size() and at(), so that a failed comparison prints
// them.
QStringList unpacked(const PackedTexts &texts)
{
    QStringList list;
    for (qsizetype i = 0; i < texts.size(); ++i)
        list.append(texts.at(i).toString());
    return list;
}

} // namespace

class TestPackedTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holdsWhatItIsGiven_data();
    void holdsWhatItIsGiven();
    void spansOfASharedBuffer();
    void equalWhereverKept();
};

void TestPackedTexts::holdsWhatItIsGiven_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("then");

    QTest::newRow("nothing") << QStringList{} << QStringList{};
    QTest::newRow("into an empty list") << QStringList{} << QStringList{QStringLiteral("血常规"), QStringLiteral("尿常规")};
    QTest::newRow("onto a list") << QStringList{QStringLiteral("A")} << QStringList{QStringLiteral("B"), QStringLiteral("C")};
    // An empty text keeps its place: the result has three entries, two of them empty, and the list
    // does not count as empty.
    QTest::newRow("empty texts") << QStringList{QString(), QStringLiteral("A")} << QStringList{QString()};
    // The first character takes two UTF-16 units, so spans counted in characters rather than units
    // would cut the text wrongly.
    QTest::newRow("outside the BMP") << QStringList{QStringLiteral("\U00020000头颅")} << QStringList{QStringLiteral("CT")};
}

// The same texts in the same order, whether appended as a list, one by one
// or onto itself.
void TestPackedTexts::holdsWhatItIsGiven()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, then);

    PackedTexts asList(first);
    asList.append(PackedTexts(then));
    PackedTexts oneByOne;
    for (const QString &text : first + then)
        oneByOne.append(text);
    QCOMPARE(unpacked(asList), first + then);
    QCOMPARE(unpacked(oneByOne), first + then);
    QCOMPARE(asList.isEmpty(), (first + then).isEmpty());

    // Source and target are one object, so the append must not follow its own growing end or read
    // a buffer it has already replaced.
    asList.append(asList);
    QCOMPARE(unpacked(asList), first + then + first + then);
    asList.clear();
    QVERIFY(asList.isEmpty());
}

void TestPackedTexts::spansOfASharedBuffer()
{
    const QString buffer = QStringLiteral("胸部CT平扫头颅MR");
    // Each pair is a start and a length. The spans are out of order, {2, 2} lies within {0, 5},
    // and {10, 0} is an empty text at the very end of the ten units.
    PackedTexts texts(buffer, {{6, 4}, {0, 5}, {2, 2}, {10, 0}});
    QCOMPARE(unpacked(texts), QStringList({QStringLiteral("头颅MR"), QStringLiteral("胸部CT平"), QStringLiteral("CT"), QString()}));

    // Appending leaves the shared buffer as it was.
    texts.append(QStringLiteral("血常规"));
    QCOMPARE(buffer, QStringLiteral("胸部CT平扫头颅MR"));
    QCOMPARE(texts.at(4), QStringLiteral("血常规"));
}

void TestPackedTexts::equalWhereverKept()
{
    const PackedTexts packed(QStringList{QStringLiteral("AB"), QStringLiteral("C")});
    // The spans pick AB from 3 and C from 1, so the buffers differ in content and order while the
    // texts are equal.
    QVERIFY(packed == PackedTexts(QStringLiteral("xCxAB"), {{3, 2}, {1, 1}}));
    // Both join to ABC; the borders between the texts have to count as well.
    QVERIFY(packed != PackedTexts(QStringList{QStringLiteral("A"), QStringLiteral("BC")}));
    QVERIFY(packed != PackedTexts(QStringList{QStringLiteral("AB")}));
    QVERIFY(PackedTexts() == PackedTexts(QStringList{}));
}

QTEST_MAIN(TestPackedTexts)
#include "tst_packedtexts.moc"
