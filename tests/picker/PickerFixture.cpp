#include "PickerFixture.h"

#include "ModalRun.h"

#include "dataset/DataPacketWriter.h"

#include <QApplication>
#include <QTest>

using namespace varn::platform;

RecordingControl *Picker::recorder()
{
    return recordingControl();
}

QByteArray Picker::packetOf(const QStringList &names)
{
    DataPacketWriter writer({QStringLiteral("ExamName"), QStringLiteral("OrderNo")});
    int orderNo = 0;
    for (const QString &name : names)
        writer.addRow({name, ++orderNo});
    return writer.finish();
}

QWidget *Picker::window()
{
    return ModalRun::pickerWindow();
}

ListProbe Picker::list()
{
    return ListProbe::of(window());
}

QWidget *Picker::button(const char *objectName)
{
    QWidget *dialog = window();
    return dialog ? dialog->findChild<QWidget *>(QString::fromLatin1(objectName)) : nullptr;
}

QVariant Picker::dialogProperty(const char *name)
{
    QWidget *dialog = window();
    return dialog ? dialog->property(name) : QVariant();
}

bool Picker::pick(TargetEdit *target, const QString &instIdText, const std::function<void()> &during)
{
    return ModalRun::run([&] { return ShowVarnImeWindow(target, instIdText); }, during);
}

QString Picker::failureText(const QString &message)
{
    return QStringLiteral("调用com_Tolvane_Exam.dll时出现如下的错误：") + message;
}

void Picker::resetAll()
{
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
    QCOMPARE(Picker::recorder()->liveServices(), 0);
    QVERIFY(!Picker::window());
}
