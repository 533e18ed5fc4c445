// The picker's placement in the host's settings store: read on every show,
// written on every close, in a fixed order of keys.
#include "PickerFixture.h"

#include <QTest>

using namespace Picker;

namespace {

const QString section = QStringLiteral("选择检查收费项目");
const QStringList keys{QStringLiteral("FormLeft"), QStringLiteral("FormTop"), QStringLiteral("FormWidth"),
                       QStringLiteral("FormHeight")};

QStringList writesOf(const QRect &r)
{
    const int values[] = {r.left(), r.top(), r.width(), r.height()};
    QStringList lines;
    for (int i = 0; i < 4; ++i)
        lines.append(QStringLiteral("Varn.Common.setIniInfo(%1,%2,%3)").arg(section, keys.at(i)).arg(values[i]));
    return lines;
}

} // namespace

class PlacementTest : public PickerTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void restoredOnShow_data();
    void restoredOnShow();
    void savedOnEveryClose_data();
    void savedOnEveryClose();
    void savedWhenModelessClosesAndReadOnEveryShow();
};

void PlacementTest::restoredOnShow_data()
{
    QTest::addColumn<QVariantList>("stored");
    QTest::addColumn<QRect>("geometry");

    const QVariant none;
    QTest::newRow("nothing stored") << QVariantList{none, none, none, none} << QRect(200, 150, 630, 433);
    QTest::newRow("all stored") << QVariantList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("700"), QStringLiteral("500")}
                                << QRect(10, 20, 700, 500);
    QTest::newRow("integers") << QVariantList{40, 50, 640, 480} << QRect(40, 50, 640, 480);
    QTest::newRow("width not a number") << QVariantList{none, none, QStringLiteral("宽"), none} << QRect(200, 150, 630, 433);
    QTest::newRow("width with a blank") << QVariantList{none, none, QStringLiteral(" 700"), none} << QRect(200, 150, 630, 433);
    QTest::newRow("width below the minimum") << QVariantList{none, none, QStringLiteral("100"), none} << QRect(200, 150, 150, 433);
    QTest::newRow("negative position") << QVariantList{QStringLiteral("-50"), QStringLiteral("-8"), none, none}
                                       << QRect(-50, -8, 630, 433);
    QTest::newRow("height not a number") << QVariantList{none, none, none, QStringLiteral("1e3")} << QRect(200, 150, 630, 433);
}

void PlacementTest::restoredOnShow()
{
    QFETCH(QVariantList, stored);
    QFETCH(QRect, geometry);

    for (int i = 0; i < 4; ++i) {
        if (stored.at(i).isValid())
            recorder()->setIniValue(section, keys.at(i), stored.at(i));
    }
    TargetEdit target(0);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    QCOMPARE(window()->geometry(), geometry);

    QStringList reads;
    for (const QString &key : keys)
        reads.append(QStringLiteral("Varn.Common.IniInfo(%1,%2)").arg(section, key));
    QCOMPARE(recorder()->log(QStringLiteral("Varn.Common.IniInfo")), reads);
    // The placement is read before the list is loaded.
    const QStringList log = recorder()->log();
    const QString query = recorder()->log(QStringLiteral("Varn.DataCtrl.OpenSQL")).value(0);
    QVERIFY(!query.isEmpty());
    QVERIFY(log.indexOf(reads.last()) < log.indexOf(query));
}

void PlacementTest::savedOnEveryClose_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("OK") << QStringLiteral("ok");
    QTest::newRow("Cancel") << QStringLiteral("cancel");
    QTest::newRow("Escape") << QStringLiteral("escape");
    QTest::newRow("Enter") << QStringLiteral("enter");
    QTest::newRow("title bar close") << QStringLiteral("close");
}

void PlacementTest::savedOnEveryClose()
{
    QFETCH(QString, how);

    TargetEdit target(1);
    const QRect moved(77, 88, 640, 450);
    QVERIFY(pick(&target, QStringLiteral("1"), [&] {
        window()->setGeometry(moved);
        QWidget *list = Picker::list().widget();
        if (how == QLatin1String("ok"))
            QTest::mouseClick(button("btnSure"), Qt::LeftButton);
        else if (how == QLatin1String("cancel"))
            QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(list, Qt::Key_Escape);
        else if (how == QLatin1String("enter"))
            QTest::keyClick(list, Qt::Key_Return);
        else
            window()->close();
    }));
    QCOMPARE(recorder()->log(QStringLiteral("Varn.Common.setIniInfo")), writesOf(moved));
    QVERIFY(window());
    QVERIFY(!window()->isVisible());
}

void PlacementTest::savedWhenModelessClosesAndReadOnEveryShow()
{
    TargetEdit target(0);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    const QRect moved(5, 6, 700, 400);
    window()->setGeometry(moved);
    window()->close();
    QVERIFY(!window()->isVisible());
    QCOMPARE(recorder()->log(QStringLiteral("Varn.Common.setIniInfo")), writesOf(moved));

    // The next show reads what the close wrote.
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    QCOMPARE(recorder()->log(QStringLiteral("Varn.Common.IniInfo")).size(), 8);
    QCOMPARE(window()->geometry(), moved);
}

QTEST_MAIN(PlacementTest)
#include "tst_placement.moc"
