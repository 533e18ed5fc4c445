// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The picker scales itself once, when it is created, by the primary
// screen's width against the 1024 pixels it was laid out for. The test runs
// once per screen width; VARN_EXPECTED_PERCENT says what it should scale by.
#include "PickerFixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace Picker;

namespace {

int scaled(int value, int percent)
{
    return int(std::lround(value * percent / 100.0));
}

} // namespace

class PickerScalingTest : public PickerTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void scalesByScreenWidth();
    void aLiveDialogIsNotScaledAgain();
    void placementDefaultsScaleAsTheControls();
};

void PickerScalingTest::scalesByScreenWidth()
{
    const int percent = qEnvironmentVariableIntValue("VARN_EXPECTED_PERCENT");
    QVERIFY2(percent > 0, "VARN_EXPECTED_PERCENT is not set");

    TargetEdit target(2);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    QWidget *dialog = window();
    QCOMPARE(dialog->size(), QSize(scaled(628, percent), scaled(408, percent)));
    QCOMPARE(button("btnSure")->geometry(),
             QRect(scaled(413, percent), scaled(372, percent), scaled(86, percent), scaled(23, percent)));
    QCOMPARE(button("suiButton2")->geometry().topLeft(), QPoint(scaled(518, percent), scaled(372, percent)));
    QCOMPARE(list().widget()->geometry(),
             QRect(scaled(6, percent), scaled(39, percent), scaled(609, percent), scaled(322, percent)));
    QCOMPARE(dialog->font().pixelSize(), scaled(15, percent));
    QCOMPARE(list().widget()->font().pixelSize(), scaled(15, percent));
    QCOMPARE(list().widget()->property("itemHeight").toInt(), scaled(15, percent));
    QWidget *frame = dialog->findChild<QWidget *>(QStringLiteral("suiForm1"));
    QCOMPARE(frame->property("titleFont").value<QFont>().pixelSize(), scaled(15, percent));
}

void PickerScalingTest::aLiveDialogIsNotScaledAgain()
{
    TargetEdit target(2);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    const QRect buttonGeometry = button("btnSure")->geometry();
    const int fontSize = window()->font().pixelSize();
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    QCOMPARE(button("btnSure")->geometry(), buttonGeometry);
    QCOMPARE(window()->font().pixelSize(), fontSize);

    // A new dialog scales from the design sizes, not from the old dialog's.
    QVERIFY(FreeVarnImeWindow());
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    QCOMPARE(button("btnSure")->geometry(), buttonGeometry);
}

// Nothing stored: the window takes the design-time placement scaled as the
// controls are, within the desktop, moved up or aside just as far as it takes
// to lie wholly in the work area (at 1920 x 1080 it would reach y = 1096),
// and saves what it has.
void PickerScalingTest::placementDefaultsScaleAsTheControls()
{
    const int percent = qEnvironmentVariableIntValue("VARN_EXPECTED_PERCENT");
    const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size(std::min(scaled(630, percent), desktop.width()), std::min(scaled(433, percent), desktop.height()));
    const QRect expected(QPoint(std::min(scaled(200, percent), workArea.right() + 1 - size.width()),
                                std::min(scaled(150, percent), workArea.bottom() + 1 - size.height())),
                         size);

    TargetEdit target(0);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    QCOMPARE(window()->geometry(), expected);
    // The list, anchored to all sides, takes what the window gained over its design size.
    QCOMPARE(list().widget()->width(), scaled(609, percent) + expected.width() - scaled(628, percent));
    window()->close();
    const QString section = QStringLiteral("选择检查收费项目");
    QCOMPARE(recorder()->log(QStringLiteral("Varn.Common.setIniInfo")),
             QStringList({QStringLiteral("Varn.Common.setIniInfo(%1,FormLeft,%2)").arg(section).arg(expected.left()),
                          QStringLiteral("Varn.Common.setIniInfo(%1,FormTop,%2)").arg(section).arg(expected.top()),
                          QStringLiteral("Varn.Common.setIniInfo(%1,FormWidth,%2)").arg(section).arg(expected.width()),
                          QStringLiteral("Varn.Common.setIniInfo(%1,FormHeight,%2)").arg(section).arg(expected.height())}));
}

QTEST_MAIN(PickerScalingTest)
#include "tst_pickerscaling.moc"
