// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// A host that unloads the plug-in after FreeVarnImeWindow and loads it again
// later, as hosts that free what they no longer use do. The library is
// copied to a private path first, so that dlclose really unmaps it; after the
// unload nothing of the host's may find a pointer into the unmapped image:
// not its events, its widgets, its fonts, its registered types, its
// tooltips, its accessible interfaces, nor a provider keeping the strings it
// was handed. A host that forgets Free before it unloads, or before it exits,
// is not harmed either: the library stays loaded until it is freed.
#include "AccessibilityRecorder.h"
#include "ItemsPacket.h"
#include "ListProbe.h"
#include "ModalRun.h"
#include "RecordingControl.h"
#include "ResidentMemory.h"
#include "TargetEdit.h"

#include <varn/picker.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLibrary>
#include <QLineEdit>
#include <QMetaType>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <memory>

namespace {

const QStringList items{QStringLiteral("血常规"), QStringLiteral("尿常规"), QStringLiteral("肝功能")};

bool isMapped(const QString &path)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains(path.toLocal8Bit());
}

// What a host may have done with the picker before it frees and unloads it.
enum class Use { ModalPick, ModelessShow, FailedShow, Tooltip, StyleProperty, SignalSpy, ScreenReader, NothingShown };

} // namespace

Q_DECLARE_METATYPE(Use)

class UnloadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void unloadLeavesNothingBehind_data();
    void unloadLeavesNothingBehind();
    void unloadWithoutFreeKeepsTheLibrary_data();
    void unloadWithoutFreeKeepsTheLibrary();
    void loadsAndUnloadsWithoutFreeAddUp();
    void unloadFromInsideACall_data();
    void unloadFromInsideACall();
    void exitWithoutFree_data();
    void exitWithoutFree();
    void twoHundredLoadPickFreeUnloadCycles();

private:
    void load();
    // FreeVarnImeWindow, then the unload, which unmaps the library.
    void unload();
    // The unload of a host that forgets FreeVarnImeWindow.
    void unloadWithoutFree();
    void hostGoesOn();
    bool pick(TargetEdit *target, const std::function<void()> &during);
    void use(Use how);

    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<QLibrary> m_library;
    ShowVarnImeWindowFunction m_show = nullptr;
    FreeVarnImeWindowFunction m_free = nullptr;
    // Accessibility stays on from a screen reader's use until the test ends.
    std::unique_ptr<AccessibilityRecorder> m_screenReader;
};

void UnloadTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("libcom_Tolvane_Exam.so"));
    QVERIFY(QFile::copy(QStringLiteral(VARN_PICKER_LIBRARY), m_path));
}

void UnloadTest::init()
{
    recordingControl()->reset();
    recordingControl()->setPacket(itemsPacket(items));
}

void UnloadTest::cleanup()
{
    if (m_library)
        unload();
    m_screenReader.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    QCOMPARE(recordingControl()->liveServices(), 0);
}

void UnloadTest::load()
{
    m_library = std::make_unique<QLibrary>(m_path);
    QVERIFY2(m_library->load(), qPrintable(m_library->errorString()));
    m_show = reinterpret_cast<ShowVarnImeWindowFunction>(m_library->resolve("ShowVarnImeWindow"));
    m_free = reinterpret_cast<FreeVarnImeWindowFunction>(m_library->resolve("FreeVarnImeWindow"));
    QVERIFY(m_show && m_free);
}

void UnloadTest::unload()
{
    QVERIFY(m_free());
    QVERIFY2(m_library->unload(), qPrintable(m_library->errorString()));
    m_library.reset();
    m_show = nullptr;
    m_free = nullptr;
    QVERIFY2(!isMapped(m_path), "the library is still mapped after its unload");
}

void UnloadTest::unloadWithoutFree()
{
    QVERIFY2(m_library->unload(), qPrintable(m_library->errorString()));
    m_library.reset();
    m_show = nullptr;
    m_free = nullptr;
}

bool UnloadTest::pick(TargetEdit *target, const std::function<void()> &during)
{
    return ModalRun::run([&] { return m_show(target, QStringLiteral("1")); }, during);
}

void UnloadTest::use(Use how)
{
    TargetEdit target(1, QStringLiteral("血常规"));
    switch (how) {
    case Use::ModalPick:
        QVERIFY(pick(&target, [] {
            const ListProbe list = ListProbe::of(ModalRun::pickerWindow());
            QTest::mouseClick(list.widget(), Qt::LeftButton, {}, list.onText(2));
            QTest::keyClick(list.widget(), Qt::Key_Return);
        }));
        QCOMPARE(target.text(), QStringLiteral("血常规;肝功能"));
        break;
    case Use::ModelessShow:
        target.setShowMode(0);
        QVERIFY(m_show(&target, QStringLiteral("1")));
        QTest::keyClick(ListProbe::of(ModalRun::pickerWindow()).widget(), Qt::Key_Down);
        break;
    case Use::FailedShow:
        recordingControl()->fail(QStringLiteral("Varn.DataCtrl"), QStringLiteral("OpenSQL"), QStringLiteral("数据库不可用"));
        QVERIFY(!m_show(&target, QStringLiteral("1")));
        recordingControl()->fail(QStringLiteral("Varn.DataCtrl"), QStringLiteral("OpenSQL"), QString());
        break;
    case Use::Tooltip: {
        target.setShowMode(0);
        QVERIFY(m_show(&target, QStringLiteral("1")));
        const ListProbe list = ListProbe::of(ModalRun::pickerWindow());
        const QPoint onItem = list.itemRect(0).center();
        QHelpEvent help(QEvent::ToolTip, onItem, list.widget()->mapToGlobal(onItem));
        QApplication::sendEvent(list.widget(), &help);
        QVERIFY(QToolTip::isVisible());
        break;
    }
    case Use::StyleProperty: {
        target.setShowMode(0);
        QVERIFY(m_show(&target, QStringLiteral("1")));
        QObject *frame = ModalRun::pickerWindow()->findChild<QObject *>(QStringLiteral("suiForm1"));
        QVERIFY(frame->property("uiStyle").isValid());
        QVERIFY(frame->setProperty("uiStyle", frame->property("uiStyle")));
        break;
    }
    case Use::SignalSpy: {
        target.setShowMode(0);
        QVERIFY(m_show(&target, QStringLiteral("1")));
        const ListProbe list = ListProbe::of(ModalRun::pickerWindow());
        QSignalSpy spy(list.widget(), SIGNAL(mouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)));
        QTest::mouseClick(list.widget(), Qt::LeftButton, {}, list.onText(1));
        QCOMPARE(spy.size(), 1);
        break;
    }
    case Use::ScreenReader:
        m_screenReader = std::make_unique<AccessibilityRecorder>();
        QVERIFY(pick(&target, [] {
            QWidget *picker = ModalRun::pickerWindow();
            QAccessibleInterface *list = QAccessible::queryAccessibleInterface(ListProbe::of(picker).widget());
            QCOMPARE(list->childCount(), 3);
            QAccessibleInterface *item = list->child(2);
            QCOMPARE(item->text(QAccessible::Name), QStringLiteral("肝功能"));
            item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            QVERIFY(item->state().checked);
            QAccessibleInterface *ok = QAccessible::queryAccessibleInterface(
                picker->findChild<QWidget *>(QStringLiteral("btnSure")));
            ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }));
        QCOMPARE(target.text(), QStringLiteral("血常规;肝功能"));
        break;
    case Use::NothingShown:
        target.setShowMode(2);
        QVERIFY(m_show(&target, QStringLiteral("1")));
        break;
    }
}

void UnloadTest::unloadLeavesNothingBehind_data()
{
    QTest::addColumn<Use>("how");

    QTest::newRow("modal pick") << Use::ModalPick;
    QTest::newRow("modeless show") << Use::ModelessShow;
    QTest::newRow("failed show") << Use::FailedShow;
    QTest::newRow("tooltip of an item") << Use::Tooltip;
    QTest::newRow("style property read and written") << Use::StyleProperty;
    QTest::newRow("signal watched by the host") << Use::SignalSpy;
    QTest::newRow("screen reader: list, items, toggle and press actions") << Use::ScreenReader;
    QTest::newRow("nothing shown") << Use::NothingShown;
}

// What the host does after the unload: a new window, its events, fonts,
// tooltips, accessible interfaces (asking for one asks every factory
// installed) and types.
void UnloadTest::hostGoesOn()
{
    QWidget host;
    auto *edit = new QLineEdit(&host);
    auto *button = new QPushButton(QStringLiteral("选择"), &host);
    button->move(0, 40);
    QFont song(QStringLiteral("宋体"));
    song.setPixelSize(15);
    host.setFont(song);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTest::keyClicks(edit, QStringLiteral("abc"));
    QCOMPARE(edit->text(), QStringLiteral("abc"));
    QAccessibleInterface *buttonInterface = QAccessible::queryAccessibleInterface(button);
    QCOMPARE(buttonInterface->text(QAccessible::Name), QStringLiteral("选择"));
    QCOMPARE(QAccessible::queryAccessibleInterface(&host)->childCount(), 2);
    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QVERIFY(QFontMetrics(song).horizontalAdvance(QStringLiteral("选择检查项目")) > 0);
    host.grab();
    QToolTip::showText(host.mapToGlobal(QPoint(5, 5)), QStringLiteral("提示"), &host);
    QToolTip::hideText();
    QVERIFY(QMetaType::fromType<Qt::MouseButton>().id() > 0);
    QVERIFY(QMetaType::fromType<Qt::KeyboardModifiers>().id() > 0);
    QCoreApplication::processEvents();
    host.close();
}

void UnloadTest::unloadLeavesNothingBehind()
{
    QFETCH(Use, how);

    QVERIFY(!isMapped(m_path));
    load();
    use(how);
    unload();

    // A provider that kept what it was handed still reads it.
    const QStringList received = recordingControl()->receivedStrings();
    QVERIFY(received.contains(QStringLiteral("Varn.Common")));
    if (how != Use::NothingShown)
        QVERIFY(received.contains(QStringLiteral("选择检查收费项目")));
    qsizetype characters = 0;
    for (const QString &text : received)
        characters += text.toUtf8().size();
    QVERIFY(characters > 0);

    QVERIFY(!QMetaType::fromName("varn::platform::TsuiUIStyle").isValid());
    hostGoesOn();
    // And loads the picker again for a whole pick.
    QVERIFY(!isMapped(m_path));
    load();
    use(Use::ModalPick);
}

void UnloadTest::unloadWithoutFreeKeepsTheLibrary_data()
{
    unloadLeavesNothingBehind_data();
}

// The host forgets Free: its unload only lowers the loader's count, and the
// picker it left (on screen, hidden, or failed and gone) goes on working
// until a later load frees it. Only then does the unload unmap the library.
void UnloadTest::unloadWithoutFreeKeepsTheLibrary()
{
    QFETCH(Use, how);

    load();
    use(how);
    unloadWithoutFree();
    QVERIFY2(isMapped(m_path), "the library was unmapped although it is in use");

    // The user goes on with a picker that is still on screen: it paints,
    // takes keys and a click, and closes from its title bar.
    if (QWidget *picker = ModalRun::pickerWindow(); picker && picker->isVisible()) {
        const ListProbe list = ListProbe::of(picker);
        QTest::keyClick(list.widget(), Qt::Key_Down);
        QTest::mouseClick(list.widget(), Qt::LeftButton, {}, list.onText(2));
        QVERIFY(list.checked(2));
        picker->grab();
        QTest::mouseClick(picker->findChild<QWidget *>(QStringLiteral("suiCloseButton")), Qt::LeftButton);
        QVERIFY(!picker->isVisible());
    }
    hostGoesOn();

    // Loaded again: the same image, with a working pick; Free and the
    // unload after it then unmap it.
    load();
    use(Use::ModalPick);
    unload();
}

// Every load the host makes is matched by its unload, and the plug-in's own
// hold by the one Free: three rounds of load, show and unload without Free,
// then one with Free, leave nothing mapped.
void UnloadTest::loadsAndUnloadsWithoutFreeAddUp()
{
    for (const Use how : {Use::ModalPick, Use::NothingShown, Use::ModelessShow}) {
        load();
        use(how);
        unloadWithoutFree();
        QVERIFY(isMapped(m_path));
    }
    load();
    QWidget *picker = ModalRun::pickerWindow();
    QVERIFY(picker && picker->isVisible());
    unload();
}

void UnloadTest::unloadFromInsideACall_data()
{
    QTest::addColumn<bool>("fromPrompt");

    QTest::newRow("host timer during a modal pick") << false;
    QTest::newRow("Prompt of a failed show") << true;
}

// The host unloads the library from code that the picker's call runs: the
// call returns into a library that is still mapped, and answers as ever.
void UnloadTest::unloadFromInsideACall()
{
    QFETCH(bool, fromPrompt);

    load();
    TargetEdit target(1, QStringLiteral("血常规"));
    bool answer = false;
    if (fromPrompt) {
        recordingControl()->fail(QStringLiteral("Varn.DataCtrl"), QStringLiteral("OpenSQL"), QStringLiteral("数据库不可用"));
        recordingControl()->once(QStringLiteral("Varn.Common"), QStringLiteral("Prompt"), [this] { unloadWithoutFree(); });
        answer = m_show(&target, QStringLiteral("1"));
        recordingControl()->fail(QStringLiteral("Varn.DataCtrl"), QStringLiteral("OpenSQL"), QString());
    } else {
        const ShowVarnImeWindowFunction show = m_show;
        answer = ModalRun::run([&] { return show(&target, QStringLiteral("1")); },
                               [this] {
                                   unloadWithoutFree();
                                   const ListProbe list = ListProbe::of(ModalRun::pickerWindow());
                                   QTest::mouseClick(list.widget(), Qt::LeftButton, {}, list.onText(2));
                                   QTest::keyClick(list.widget(), Qt::Key_Return);
                               });
    }
    QCOMPARE(answer, !fromPrompt);
    QCOMPARE(target.text(), fromPrompt ? QStringLiteral("血常规") : QStringLiteral("血常规;肝功能"));
    QVERIFY(!m_library);
    QVERIFY2(isMapped(m_path), "the library was unmapped although it is in use");
    hostGoesOn();

    load();
    use(Use::ModalPick);
    unload();
}

void UnloadTest::exitWithoutFree_data()
{
    QTest::addColumn<QString>("how");

    // Each is a way the exit host (ExitHost.cpp) leaves the picker behind.
    QTest::newRow("shown modelessly") << QStringLiteral("modeless");
    QTest::newRow("hidden after a modal pick") << QStringLiteral("hidden after a pick");
    QTest::newRow("made, nothing shown") << QStringLiteral("nothing shown");
    QTest::newRow("failed show") << QStringLiteral("failed show");
    QTest::newRow("shown modelessly, unloaded without Free") << QStringLiteral("unloaded");
    QTest::newRow("shown modelessly, QLibrary dropped loaded") << QStringLiteral("library dropped");
    QTest::newRow("unloaded after the application is gone") << QStringLiteral("unloaded after the application");
    QTest::newRow("Free after the application is gone") << QStringLiteral("freed after the application");
    QTest::newRow("unloaded by an atexit handler") << QStringLiteral("unloaded at exit");
}

// A host process that ends with a picker alive and no Free: its
// QApplication destroyed, then exit with the library's and Qt's static
// destructors. It ends with status 0, nothing on stderr from a sanitizer,
// and no service left once the application is gone.
void UnloadTest::exitWithoutFree()
{
    QFETCH(QString, how);

    QProcess host;
    host.start(QStringLiteral(VARN_EXIT_HOST), {m_path, how});
    QVERIFY2(host.waitForFinished(60000), "the exit host did not end");
    const QByteArray errors = host.readAllStandardError();
    QVERIFY2(host.exitStatus() == QProcess::NormalExit, errors.constData());
    QVERIFY2(host.exitCode() == 0, errors.constData());
    QVERIFY2(!errors.contains("Sanitizer") && !errors.contains("runtime error"), errors.constData());
    QCOMPARE(host.readAllStandardOutput().trimmed(), QByteArray("services alive after the application: 0"));
}

// Load, pick, free and unload again and again: whatever a cycle leaves
// behind adds up. Under AddressSanitizer LeakSanitizer checks at exit instead.
void UnloadTest::twoHundredLoadPickFreeUnloadCycles()
{
    for (int i = 0; i < 20; ++i) {
        load();
        use(Use::ModalPick);
        unload();
    }
    const qint64 start = residentBytes();
    for (int i = 0; i < 200 && !QTest::currentTestFailed(); ++i) {
        recordingControl()->reset();
        recordingControl()->setPacket(itemsPacket(items));
        load();
        use(Use::ModalPick);
        unload();
    }
    const qint64 end = residentBytes();
    qInfo("resident memory after warm-up %lld KiB, after 200 cycles %lld KiB, growth %lld KiB", start / 1024, end / 1024,
          (end - start) / 1024);
    if (!underAddressSanitizer())
        QVERIFY2(end - start < 4 * 1024 * 1024, "resident memory grew by 4 MiB or more over 200 cycles");
}

QTEST_MAIN(UnloadTest)
#include "tst_unload.moc"
