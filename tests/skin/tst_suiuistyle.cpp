// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "TsuiUIStyle.h"

#include <QTest>

#include <climits>

using namespace varn::platform;

// Checks uiStyleFromNumber() against a table of numbers: 0 to 4 give the five styles in order, and
// the other numbers tried, negative ones included, fall back to WinXP.
class TestSuiUIStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void styleFromNumber_data();
    void styleFromNumber();
};

void TestSuiUIStyle::styleFromNumber_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<TsuiUIStyle>("style");

    QTest::newRow("0 WinXP") << 0 << TsuiUIStyle::WinXP;
    QTest::newRow("1 MacOS") << 1 << TsuiUIStyle::MacOS;
    QTest::newRow("2 DeepBlue") << 2 << TsuiUIStyle::DeepBlue;
    QTest::newRow("3 Protein") << 3 << TsuiUIStyle::Protein;
    QTest::newRow("4 BlueGlass") << 4 << TsuiUIStyle::BlueGlass;
    // One past the last style, where an upper bound off by one would show.
    QTest::newRow("first unknown") << 5 << TsuiUIStyle::WinXP;
    QTest::newRow("large unknown") << 1000 << TsuiUIStyle::WinXP;
    QTest::newRow("INT_MAX") << INT_MAX << TsuiUIStyle::WinXP;
    QTest::newRow("minus one") << -1 << TsuiUIStyle::WinXP;
    // Without its sign this would be BlueGlass, so the row shows that the sign counts.
    QTest::newRow("minus four") << -4 << TsuiUIStyle::WinXP;
    // INT_MIN has no positive counterpart in an int, so negating it would overflow.
    QTest::newRow("INT_MIN") << INT_MIN << TsuiUIStyle::WinXP;
}

void TestSuiUIStyle::styleFromNumber()
{
    QFETCH(int, number);
    QFETCH(TsuiUIStyle, style);
    QCOMPARE(uiStyleFromNumber(number), style);
}

QTEST_MAIN(TestSuiUIStyle)
#include "tst_suiuistyle.moc"
