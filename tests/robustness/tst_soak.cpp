// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// A thousand show, pick and free cycles through the exported functions:
// every cycle creates the dialog and its services, picks modally and
// destroys it all again, so whatever a cycle fails to release adds up.
// Resident memory after the run is compared with a generous bound; under
// AddressSanitizer LeakSanitizer does that job at exit instead.
#include "PickerFixture.h"
#include "ResidentMemory.h"

#include <QApplication>
#include <QTest>

using namespace Picker;

namespace {

const QStringList items{QStringLiteral("血常规"), QStringLiteral("尿常规"), QStringLiteral("肝功能")};

void cycle()
{
    TargetEdit target(1, QStringLiteral("血常规"));
    const bool picked = pick(&target, QStringLiteral("1"), [] {
        list().setChecked(2, true);
        QTest::mouseClick(button("btnSure"), Qt::LeftButton);
    });
    FreeVarnImeWindow();
    if (!picked || target.text() != QStringLiteral("血常规;肝功能"))
        QFAIL("a cycle's pick did not work");
}

} // namespace

class SoakTest : public PickerTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void thousandCyclesDoNotGrow();
};

void SoakTest::cleanup()
{
    PickerTestCase::cleanup();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void SoakTest::thousandCyclesDoNotGrow()
{
    recorder()->setPacket(packetOf(items));
    // Warm-up: fonts, plug-in loading and Qt's caches settle first.
    for (int i = 0; i < 50; ++i) {
        cycle();
        recorder()->reset();
        recorder()->setPacket(packetOf(items));
    }
    const qint64 start = residentBytes();
    for (int i = 0; i < 1000; ++i) {
        cycle();
        // The recorder's log is the test's, not the picker's memory.
        recorder()->reset();
        recorder()->setPacket(packetOf(items));
        if (QTest::currentTestFailed())
            return;
    }
    const qint64 end = residentBytes();
    qInfo("resident memory after warm-up %lld KiB, after 1000 cycles %lld KiB, growth %lld KiB", start / 1024, end / 1024,
          (end - start) / 1024);
    QCOMPARE(recorder()->liveServices(), 0);
    if (underAddressSanitizer())
        return;
    QVERIFY2(end - start < 2 * 1024 * 1024, "resident memory grew by 2 MiB or more over 1000 cycles");
}

QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
