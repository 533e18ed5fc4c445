// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "PickerFixture.h"

#include "ItemsPacket.h"
#include "ModalRun.h"

#include <QApplication>
#include <QTest>

RecordingControl *Picker::recorder()
{
    return recordingControl();
}

QByteArray Picker::packetOf(const QStringList &names)
{
    return itemsPacket(names);
}

// Null while no picker is open; the helpers below that use it have to allow for that.
QWidget *Picker::window()
{
    return ModalRun::pickerWindow();
}

ListProbe Picker::list()
{
    return ListProbe::of(window());
}

// Null both when no picker is open and when the picker has no child widget of that name.
QWidget *Picker::button(const char *objectName)
{
    QWidget *dialog = window();
    return dialog ? dialog->findChild<QWidget *>(QString::fromLatin1(objectName)) : nullptr;
}

// An invalid variant means that no picker is open or that the dialog has no such property.
QVariant Picker::dialogProperty(const char *name)
{
    QWidget *dialog = window();
    return dialog ? dialog->property(name) : QVariant();
}

bool Picker::pick(TargetEdit *target, const QString &instIdText, const std::function<void()> &during)
{
    return ModalRun::run([&] { return ShowVarnImeWindow(target, instIdText); }, during);
}

// The word chooses the way: "zone" or "text" at the start clicks there, and "twice" at the end
// does it two times; "space", "enter" and "setChecked" must match whole. Any other word changes
// nothing and reports nothing.
void Picker::changeItem(const QString &how, int index)
{
    const ListProbe list = Picker::list();
    const int clicks = how.endsWith(QLatin1String("twice")) ? 2 : 1;
    for (int i = 0; i < clicks; ++i) {
        // Apart in time, so that they are two clicks and not a double click.
        if (how.startsWith(QLatin1String("zone")))
            QTest::mouseClick(list.widget(), Qt::LeftButton, {}, list.inCheckZone(index), i * 300);
        else if (how.startsWith(QLatin1String("text")))
            QTest::mouseClick(list.widget(), Qt::LeftButton, {}, list.onText(index), i * 300);
    }
    if (how == QLatin1String("space") || how == QLatin1String("enter")) {
        // The key press acts on the current item, so the index has to be made current first.
        list.setItemIndex(index);
        QTest::keyClick(list.widget(), how == QLatin1String("space") ? Qt::Key_Space : Qt::Key_Return);
    } else if (how == QLatin1String("setChecked"))
        list.setChecked(index, !list.checked(index));
}

QString Picker::placementSection()
{
    return QStringLiteral("选择检查收费项目");
}

QStringList Picker::placementKeys()
{
    return {QStringLiteral("FormLeft"), QStringLiteral("FormTop"), QStringLiteral("FormWidth"), QStringLiteral("FormHeight")};
}

// The lines that the recorder is expected to hold after a placement is stored. A rectangle at 200,
// 150 gives a first line ending in "FormLeft,200)" and a second ending in "FormTop,150)".
QStringList Picker::placementWrites(const QRect &r)
{
    // In the order of placementKeys(), since both lists are walked with the same index.
    const int values[] = {r.left(), r.top(), r.width(), r.height()};
    const QStringList keys = placementKeys();
    QStringList lines;
    for (int i = 0; i < 4; ++i)
        lines.append(QStringLiteral("Varn.Common.setIniInfo(%1,%2,%3)").arg(placementSection(), keys.at(i)).arg(values[i]));
    return lines;
}

QString Picker::failureText(const QString &message)
{
    return QStringLiteral("调用com_Tolvane_Exam.dll时出现如下的错误：") + message;
}

void Picker::resetAll()
{
    // Before the reset, so that calls recorded while the window closes are wiped too and do not
    // show up in the next test.
    FreeVarnImeWindow();
    recorder()->reset();
}

void PickerTestCase::init()
{
    Picker::resetAll();
}

void PickerTestCase::cleanup()
{
    Picker::resetAll();
    // Checked after the reset, so a service still counted here is one that outlived the window.
    QCOMPARE(Picker::recorder()->liveServices(), 0);
    QVERIFY(!Picker::window());
}
