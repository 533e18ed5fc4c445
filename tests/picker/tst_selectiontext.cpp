// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The selection text and the query text, as plain functions.
#include "ExamItemsQuery.h"
#include "SelectionText.h"

#include <QTest>

using namespace varn::picker;

// Checks with data rows, without opening a window, how ticked names become one semicolon-separated
// text, how such a text is taken apart again, and the exact query text for an instId. Qt Test
// calls each _data method first and then its test once per row. QFETCH finds columns by name, so a
// pair must agree on column names and types. The rows for split() also feed names().
class SelectionTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void compose_data();
    void compose();
    void split_data();
    void split();
    void names_data();
    void names();
    void query_data();
    void query();
};

void SelectionTextTest::compose_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QString>("text");

    QTest::newRow("three") << QStringList{"A", "B", "C"} << "A;B;C";
    QTest::newRow("nothing") << QStringList{} << "";
    QTest::newRow("one") << QStringList{"血常规"} << "血常规";
    QTest::newRow("one empty name") << QStringList{""} << "";
    // An empty last name leaves its separator, but split() reads "A;" as just "A", so this list
    // does not survive the round trip.
    QTest::newRow("empty name last") << QStringList{"A", ""} << "A;";
    QTest::newRow("empty name first") << QStringList{"", "A"} << ";A";
    QTest::newRow("name ending in the separator") << QStringList{"A", "X;"} << "A;X;";
    QTest::newRow("blanks kept") << QStringList{" A", "B "} << " A;B ";
}

void SelectionTextTest::compose()
{
    QFETCH(QStringList, ticked);
    QFETCH(QString, text);
    // The views point into the strings of ticked, which must outlive the call.
    QCOMPARE(SelectionText::compose(QList<QStringView>(ticked.cbegin(), ticked.cend())), text);
}

void SelectionTextTest::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("tokens");

    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("one") << "A" << QStringList{"A"};
    QTest::newRow("final separator") << "A;" << QStringList{"A"};
    // Only the final separator adds no token; the empty one between the adjacent separators stays.
    QTest::newRow("adjacent and final") << "A;;B;" << QStringList{"A", "", "B"};
    QTest::newRow("leading") << ";A" << QStringList{"", "A"};
    QTest::newRow("separator only") << ";" << QStringList{""};
    QTest::newRow("two separators") << ";;" << QStringList{"", ""};
    QTest::newRow("blank after separator") << "A; B" << QStringList{"A", " B"};
    QTest::newRow("case kept") << "abc;ABC" << QStringList{"abc", "ABC"};
}

void SelectionTextTest::split()
{
    QFETCH(QString, text);
    QFETCH(QStringList, tokens);
    QCOMPARE(SelectionText::split(text), tokens);
}

void SelectionTextTest::names_data()
{
    // Adds both columns as well as the rows, so they must not be added again here.
    split_data();
    QStringList many;
    for (int i = 0; i < 1000; ++i)
        many << QStringLiteral("项目%1").arg(i);
    QTest::newRow("a thousand") << many.join(QLatin1Char(';')) << many;
    // The tokens here are the distinct names; split() would give four, so this row cannot move to
    // split_data().
    QTest::newRow("repeated") << "A;B;A;A" << QStringList{"A", "B"};
}

// A name is named by the text exactly when it is one of its tokens.
void SelectionTextTest::names()
{
    QFETCH(QString, text);
    QFETCH(QStringList, tokens);

    const SelectionText::NameSet names = SelectionText::names(text);
    QCOMPARE(names.isEmpty(), tokens.isEmpty());
    for (const QString &token : std::as_const(tokens))
        QVERIFY2(names.contains(token), qPrintable(token));
    // 项目1000 is one past the last of the thousand and begins with 项目100, so matching by prefix
    // would fail here.
    for (const QString &other : {text + QLatin1Char(';'), QStringLiteral(";"), QStringLiteral("Z"), QStringLiteral("项目1000")})
        QCOMPARE(names.contains(other), tokens.contains(other));
}

void SelectionTextTest::query_data()
{
    QTest::addColumn<int>("instId");
    QTest::addColumn<QString>("number");

    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("positive") << 42 << "42";
    QTest::newRow("negative") << -7 << "-7";
    // 2147483648 does not fit an int, so the smallest value is reached by subtraction.
    QTest::newRow("smallest") << int(-2147483647 - 1) << "-2147483648";
}

void SelectionTextTest::query()
{
    QFETCH(int, instId);
    QFETCH(QString, number);
    // The comparison is exact, blanks at both ends included.
    QCOMPARE(examItemsQuery(instId),
             " select distinct ExamName, r.OrderNo from Lis_InstOrder l,Ris_OrderToItem r  where l.HisOrderCode = "
             "r.HisOrderCode and l.InstId = "
                 + number + " Order by r.OrderNo ");
}

QTEST_MAIN(SelectionTextTest)
#include "tst_selectiontext.moc"
