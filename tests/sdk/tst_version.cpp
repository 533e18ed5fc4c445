// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The generated version header against the project's version, and the
// interface id that names the major version.
#include <varn/servicefactory.h>
#include <varn/version.h>

#include <QTest>

// Checks that the version macros agree with the version the build passes in, that packed versions
// compare in the right order, and that the factory's interface id has its agreed text. The
// ordering test takes pairs of major, minor and patch from its data table; the other tests compare
// constants.
class TestVersion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headerHoldsTheProjectVersion();
    void checkOrdersVersions_data();
    void checkOrdersVersions();
    void interfaceIdIsTheContractedOne();
};

void TestVersion::headerHoldsTheProjectVersion()
{
    QCOMPARE(QLatin1String(VARN_VERSION_STRING), QLatin1String(VARN_PROJECT_VERSION));
    QCOMPARE(QStringLiteral("%1.%2.%3").arg(VARN_VERSION_MAJOR).arg(VARN_VERSION_MINOR).arg(VARN_VERSION_PATCH),
             QLatin1String(VARN_PROJECT_VERSION));
    QCOMPARE(QLatin1String(VARN_VERSION_MAJOR_STRING), QString::number(VARN_VERSION_MAJOR));
    // The packed constant must come from the same three parts, or comparing against it would
    // mislead.
    QCOMPARE(VARN_VERSION, VARN_VERSION_CHECK(VARN_VERSION_MAJOR, VARN_VERSION_MINOR, VARN_VERSION_PATCH));
}

void TestVersion::checkOrdersVersions_data()
{
    QTest::addColumn<QList<int>>("older");
    QTest::addColumn<QList<int>>("newer");

    QTest::newRow("patch") << QList<int>{1, 0, 0} << QList<int>{1, 0, 1};
    // A patch of 255 must not spill into the minor: 1.0.255 stays below 1.1.0.
    QTest::newRow("highest patch before the next minor") << QList<int>{1, 0, 255} << QList<int>{1, 1, 0};
    QTest::newRow("highest minor before the next major") << QList<int>{1, 255, 255} << QList<int>{2, 0, 0};
    // Parts compare as numbers: 10 is above 2, though as text "10" sorts first.
    QTest::newRow("minor over patch") << QList<int>{1, 2, 9} << QList<int>{1, 10, 0};
}

void TestVersion::checkOrdersVersions()
{
    QFETCH(QList<int>, older);
    QFETCH(QList<int>, newer);

    QVERIFY(VARN_VERSION_CHECK(older[0], older[1], older[2]) < VARN_VERSION_CHECK(newer[0], newer[1], newer[2]));
}

void TestVersion::interfaceIdIsTheContractedOne()
{
    QCOMPARE(QLatin1String(VarnServiceFactory_iid), QLatin1String("org.varn.ServiceFactory/1.0"));
    // The id registered with Qt for the interface type must match the macro's text as well.
    QCOMPARE(QLatin1String(qobject_interface_iid<VarnServiceFactory *>()), QLatin1String("org.varn.ServiceFactory/1.0"));
}

QTEST_MAIN(TestVersion)
#include "tst_version.moc"
