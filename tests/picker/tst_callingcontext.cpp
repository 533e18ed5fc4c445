// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The exported functions act only on the GUI thread of a QApplication.
// Called from another thread they do nothing, touch no widget, say what was
// wrong in one critical line and answer false; the next call made rightly
// works.
#include "PickerFixture.h"

#include <QApplication>
#include <QTest>

#include <thread>

using namespace Picker;

namespace {

const QString calledFromAnotherThread = QStringLiteral(
    " must be called on the GUI thread of a QApplication, but it was called from another thread");

} // namespace

class CallingContextTest : public PickerTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void fromAnotherThread_data();
    void fromAnotherThread();
};

void CallingContextTest::fromAnotherThread_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("pickerShown");

    for (const bool shown : {false, true}) {
        const char *state = shown ? "picker shown" : "no picker";
        QTest::addRow("modal show, %s", state) << "ShowVarnImeWindow" << 1 << shown;
        QTest::addRow("modeless show, %s", state) << "ShowVarnImeWindow" << 0 << shown;
        QTest::addRow("free, %s", state) << "FreeVarnImeWindow" << 0 << shown;
    }
}

void CallingContextTest::fromAnotherThread()
{
    QFETCH(QString, function);
    QFETCH(int, mode);
    QFETCH(bool, pickerShown);

    recorder()->setPacket(packetOf({QStringLiteral("血常规")}));
    TargetEdit shownFor(0);
    if (pickerShown)
        QVERIFY(ShowVarnImeWindow(&shownFor, QStringLiteral("1")));
    QWidget *before = window();
    const QStringList logBefore = recorder()->log();
    TargetEdit target(quint8(mode), QStringLiteral("原文"));

    QTest::ignoreMessage(QtCriticalMsg, qPrintable(function + calledFromAnotherThread));
    bool answer = true;
    std::thread worker([&] {
        answer = function == QLatin1String("FreeVarnImeWindow") ? FreeVarnImeWindow()
                                                                : ShowVarnImeWindow(&target, QStringLiteral("1"));
    });
    worker.join();

    QVERIFY(!answer);
    QCOMPARE(window(), before);
    QCOMPARE(bool(window() && window()->isVisible()), pickerShown);
    QCOMPARE(recorder()->log(), logBefore);
    QCOMPARE(target.text(), QStringLiteral("原文"));

    // The next calls made rightly work.
    QVERIFY(FreeVarnImeWindow());
    QVERIFY(!window());
    target.setShowMode(1);
    QVERIFY(pick(&target, QStringLiteral("1"), [] {
        Picker::list().setChecked(0, true);
        QTest::mouseClick(button("btnSure"), Qt::LeftButton);
    }));
    QCOMPARE(target.text(), QStringLiteral("血常规"));
}

QTEST_MAIN(CallingContextTest)
#include "tst_callingcontext.moc"
