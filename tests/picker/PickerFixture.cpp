#include "PickerFixture.h"

#include "dataset/DataPacketWriter.h"

#include <QApplication>
#include <QPluginLoader>
#include <QTest>
#include <QTimer>

using namespace varn::platform;

ListProbe::ListProbe(QWidget *list)
    : m_list(list)
{
    QVERIFY2(list, "the picker has no list");
}

namespace {

template<typename R, typename A>
R invoke(QObject *object, const char *member, A argument)
{
    R result{};
    const bool ok = QMetaObject::invokeMethod(object, member, Qt::DirectConnection,
                                              QReturnArgument<R>(QMetaType::fromType<R>().name(), result),
                                              QArgument<A>(QMetaType::fromType<A>().name(), argument));
    if (!ok)
        qFatal("cannot call %s on the list", member);
    return result;
}

} // namespace

int ListProbe::count() const { return m_list->property("count").toInt(); }
QString ListProbe::item(int index) const { return invoke<QString>(m_list, "item", index); }
bool ListProbe::checked(int index) const { return invoke<bool>(m_list, "checked", index); }
void ListProbe::setChecked(int index, bool checked) const
{
    QMetaObject::invokeMethod(m_list, "setChecked", Qt::DirectConnection, Q_ARG(int, index), Q_ARG(bool, checked));
}
int ListProbe::itemIndex() const { return m_list->property("itemIndex").toInt(); }
void ListProbe::setItemIndex(int index) const { m_list->setProperty("itemIndex", index); }
QRect ListProbe::itemRect(int index) const { return invoke<QRect>(m_list, "itemRect", index); }
int ListProbe::itemAtPos(QPoint pos) const { return invoke<int>(m_list, "itemAtPos", pos); }
int ListProbe::checkWidth() const { return m_list->property("checkWidth").toInt(); }

QStringList ListProbe::items() const
{
    QStringList names;
    for (int i = 0; i < count(); ++i)
        names.append(item(i));
    return names;
}

QStringList ListProbe::checkedItems() const
{
    QStringList names;
    for (int i = 0; i < count(); ++i) {
        if (checked(i))
            names.append(item(i));
    }
    return names;
}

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
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        if (widget->objectName() == QLatin1String("FormSelectSample"))
            return widget;
    }
    return nullptr;
}

ListProbe Picker::list()
{
    QWidget *dialog = window();
    return ListProbe(dialog ? dialog->findChild<QWidget *>(QStringLiteral("lstcbSampleDetail")) : nullptr);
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
    bool timedOut = false;
    // Timers of this call only: a run that never starts must not leave them
    // to fire in a later one.
    QTimer act;
    act.setSingleShot(true);
    QObject::connect(&act, &QTimer::timeout, qApp, [&] {
        if (during)
            during();
    });
    act.start(0);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [&] {
        if (QWidget *dialog = window(); dialog && dialog->isVisible()) {
            timedOut = true;
            dialog->close();
        }
    });
    watchdog.start(5000);
    const bool result = ShowVarnImeWindow(target, instIdText);
    if (timedOut)
        QTest::qFail("the modal run did not end by itself and was cancelled", __FILE__, __LINE__);
    return result;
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
