// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// A careless host calls the exported functions again from inside anything
// the picker calls out to: a service member, a Prompt that runs an event
// loop of its own (a message box) while a host timer fires, the target's
// property accessors, the picker's own closing and destruction. Nothing
// crashes, every call answers as an ordinary call would at that moment, and
// once everything has returned the next ordinary pick works.
#include "PickerFixture.h"

#include <QApplication>
#include <QEventLoop>
#include <QScopedValueRollback>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Picker;

namespace {

const QStringList items{QStringLiteral("血常规"), QStringLiteral("尿常规"), QStringLiteral("肝功能")};
const QString fault = QStringLiteral("数据库不可用");

// A host control whose accessors run host code: the first read of ShowMode,
// or the first write of the text, runs the action first.
class HookedTarget : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(quint8 ShowMode READ showMode)
public:
    HookedTarget(quint8 mode, const QString &text)
        : m_mode(mode)
        , m_text(text)
    {
    }
    QString text() const { return m_text; }
    void setText(const QString &text)
    {
        std::exchange(onTextWrite, {})();
        m_text = text;
    }
    quint8 showMode() const
    {
        std::exchange(onShowModeRead, {})();
        return m_mode;
    }
    // Empty or one-shot.
    std::function<void()> onTextWrite = [] {};
    mutable std::function<void()> onShowModeRead = [] {};

private:
    quint8 m_mode;
    QString m_text;
};

// Where the host's code runs the nested call.
enum class Where {
    PromptOfFailingModalShow,
    PromptOfFailingModelessShow,
    HostTimerInPromptsEventLoop,
    TextSetterDuringWriteBack,
    ShowModeGetter,
    IniInfoOnShow,
    OpenSqlOnShow,
    SetIniInfoOnClose,
    DisplayStyleOnCreation,
    SettingsCreation,
    SetIniInfoOnModelessClose,
    ReleaseAsAFreedPickerGoes,
};

// The nested call.
enum class Nested { Free, ModalPick, ModalPickThatWorks, Modeless, NothingShown };

} // namespace

Q_DECLARE_METATYPE(Where)
Q_DECLARE_METATYPE(Nested)

class ReentryTest : public PickerTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_retry.setSingleShot(true);
        m_retry.setInterval(10);
        connect(&m_retry, &QTimer::timeout, this, &ReentryTest::confirmOuterPick);
    }

    void init()
    {
        PickerTestCase::init();
        recorder()->setPacket(packetOf(items));
    }

    void nestedCall_data();
    void nestedCall();

private:
    bool callNested(Nested nested);
    void confirmOuterPick();

    TargetEdit m_nestedTarget{1, QStringLiteral("内层原文")};
    bool m_nestedAnswer = false;
    int m_nestedCalls = 0;
    bool m_inNestedCall = false;
    // Runs confirmOuterPick again; stopped once the outer call has returned.
    QTimer m_retry;
};

bool ReentryTest::callNested(Nested nested)
{
    ++m_nestedCalls;
    const QScopedValueRollback<bool> inNestedCall(m_inNestedCall, true);
    switch (nested) {
    case Nested::Free:
        return FreeVarnImeWindow();
    case Nested::ModalPickThatWorks:
        recorder()->fail(QStringLiteral("Varn.DataCtrl"), QStringLiteral("OpenSQL"), QString());
        [[fallthrough]];
    case Nested::ModalPick:
        m_nestedTarget.setShowMode(1);
        return pick(&m_nestedTarget, QStringLiteral("1"), [] {
            if (QWidget *dialog = window(); dialog && dialog->isVisible()) {
                Picker::list().setChecked(2, true);
                QTest::mouseClick(button("btnSure"), Qt::LeftButton);
            }
        });
    case Nested::Modeless:
        recorder()->fail(QStringLiteral("Varn.DataCtrl"), QStringLiteral("OpenSQL"), QString());
        m_nestedTarget.setShowMode(0);
        return ShowVarnImeWindow(&m_nestedTarget, QStringLiteral("1"));
    case Nested::NothingShown:
        m_nestedTarget.setShowMode(2);
        return ShowVarnImeWindow(&m_nestedTarget, QStringLiteral("1"));
    }
    return false;
}

// The outer run's user: ticks the second item and confirms, once the outer
// picker is up; a nested pick's event loop runs the outer's timers too, so it
// waits for the nested call to be over.
void ReentryTest::confirmOuterPick()
{
    if (m_inNestedCall) {
        m_retry.start();
        return;
    }
    if (QWidget *dialog = window(); dialog && dialog->isVisible() && dialog->isModal()) {
        Picker::list().setChecked(1, true);
        QTest::mouseClick(button("btnSure"), Qt::LeftButton);
    }
}

void ReentryTest::nestedCall_data()
{
    QTest::addColumn<Where>("where");
    QTest::addColumn<Nested>("nested");
    QTest::addColumn<bool>("nestedAnswer");
    QTest::addColumn<bool>("outerAnswer");
    QTest::addColumn<QString>("outerText"); // the outer target's text after
    QTest::addColumn<QString>("nestedText"); // the nested target's text after
    QTest::addColumn<int>("prompts");
    QTest::addColumn<bool>("pickerShownAfter");

    const QString unchanged = QStringLiteral("原文");
    const QString nestedUnchanged = QStringLiteral("内层原文");
    const QString picked = QStringLiteral("肝功能");

    // A failing show tells the user; the host's Prompt calls again.
    QTest::newRow("Prompt of a failing modal show: Free")
        << Where::PromptOfFailingModalShow << Nested::Free << true << false << unchanged << nestedUnchanged << 1 << false;
    QTest::newRow("Prompt of a failing modal show: a modal pick that works")
        << Where::PromptOfFailingModalShow << Nested::ModalPickThatWorks << true << false << unchanged << picked << 1 << false;
    QTest::newRow("Prompt of a failing modal show: a modal pick that fails too")
        << Where::PromptOfFailingModalShow << Nested::ModalPick << false << false << unchanged << nestedUnchanged << 2 << false;
    QTest::newRow("Prompt of a failing modal show: a modeless show")
        << Where::PromptOfFailingModalShow << Nested::Modeless << true << false << unchanged << nestedUnchanged << 1 << false;
    QTest::newRow("Prompt of a failing modeless show: Free")
        << Where::PromptOfFailingModelessShow << Nested::Free << true << false << unchanged << nestedUnchanged << 1 << false;
    QTest::newRow("Prompt of a failing modeless show: a modeless show")
        << Where::PromptOfFailingModelessShow << Nested::Modeless << true << false << unchanged << nestedUnchanged << 1 << false;
    QTest::newRow("host timer in the Prompt's event loop: Free")
        << Where::HostTimerInPromptsEventLoop << Nested::Free << true << false << unchanged << nestedUnchanged << 1 << false;
    QTest::newRow("host timer in the Prompt's event loop: a modal pick that works")
        << Where::HostTimerInPromptsEventLoop << Nested::ModalPickThatWorks << true << false << unchanged << picked << 1 << false;

    // The target's accessors run host code.
    QTest::newRow("text setter during the write-back: Free") << Where::TextSetterDuringWriteBack << Nested::Free << true << true
                                                             << QStringLiteral("尿常规") << nestedUnchanged << 0 << false;
    QTest::newRow("text setter during the write-back: a modal pick")
        << Where::TextSetterDuringWriteBack << Nested::ModalPick << true << true << QStringLiteral("尿常规") << picked << 0
        << false;
    QTest::newRow("ShowMode getter: Free") << Where::ShowModeGetter << Nested::Free << true << true << unchanged
                                           << nestedUnchanged << 0 << false;
    QTest::newRow("ShowMode getter: a modal pick")
        << Where::ShowModeGetter << Nested::ModalPick << true << true << QStringLiteral("尿常规") << picked << 0 << false;

    // The services' members run host code.
    QTest::newRow("IniInfo on show: Free") << Where::IniInfoOnShow << Nested::Free << true << true << unchanged << nestedUnchanged
                                           << 0 << false;
    QTest::newRow("IniInfo on show: a modal pick of the same picker")
        << Where::IniInfoOnShow << Nested::ModalPick << false << true << unchanged << nestedUnchanged << 1 << false;
    QTest::newRow("OpenSQL on show: Free") << Where::OpenSqlOnShow << Nested::Free << true << true << unchanged << nestedUnchanged
                                           << 0 << false;
    QTest::newRow("setIniInfo on close: Free")
        << Where::SetIniInfoOnClose << Nested::Free << true << true << unchanged << nestedUnchanged << 0 << false;
    QTest::newRow("setIniInfo on close: a modeless show") << Where::SetIniInfoOnClose << Nested::Modeless << true << true
                                                          << QStringLiteral("尿常规") << nestedUnchanged << 0 << false;
    QTest::newRow("DisplayStyle on creation: Free") << Where::DisplayStyleOnCreation << Nested::Free << true << true
                                                    << QStringLiteral("尿常规") << nestedUnchanged << 0 << false;
    QTest::newRow("DisplayStyle on creation: a show that creates a picker")
        << Where::DisplayStyleOnCreation << Nested::NothingShown << true << true << QStringLiteral("尿常规") << nestedUnchanged
        << 0 << false;
    QTest::newRow("creation of Varn.Settings: a show that creates a picker")
        << Where::SettingsCreation << Nested::NothingShown << true << true << QStringLiteral("尿常规") << nestedUnchanged << 0
        << false;

    // The picker's own handler runs host code while the user closes it.
    QTest::newRow("setIniInfo while a modeless picker closes: Free")
        << Where::SetIniInfoOnModelessClose << Nested::Free << true << true << unchanged << nestedUnchanged << 0 << false;
    QTest::newRow("setIniInfo while a modeless picker closes: a modal pick")
        << Where::SetIniInfoOnModelessClose << Nested::ModalPick << false << true << unchanged << nestedUnchanged << 1 << false;

    // A picker freed from its own handler goes through the event loop; its
    // destruction releases the services, which runs host code.
    QTest::newRow("release as a picker freed from its handler goes: Free")
        << Where::ReleaseAsAFreedPickerGoes << Nested::Free << true << true << unchanged << nestedUnchanged << 0 << false;
    QTest::newRow("release as a picker freed from its handler goes: a modal pick")
        << Where::ReleaseAsAFreedPickerGoes << Nested::ModalPick << true << true << unchanged << picked << 0 << false;
}

void ReentryTest::nestedCall()
{
    QFETCH(Where, where);
    QFETCH(Nested, nested);
    QFETCH(bool, nestedAnswer);
    QFETCH(bool, outerAnswer);
    QFETCH(QString, outerText);
    QFETCH(QString, nestedText);
    QFETCH(int, prompts);
    QFETCH(bool, pickerShownAfter);

    m_nestedTarget.setText(QStringLiteral("内层原文"));
    m_nestedCalls = 0;
    const auto nestedCall = [this, nested] { m_nestedAnswer = callNested(nested); };
    const bool closedByTheUser = where == Where::SetIniInfoOnModelessClose || where == Where::ReleaseAsAFreedPickerGoes;
    const bool modeless = where == Where::PromptOfFailingModelessShow || closedByTheUser;
    HookedTarget target(modeless ? 0 : 1, QStringLiteral("原文"));
    const QString common = QStringLiteral("Varn.Common");

    switch (where) {
    case Where::PromptOfFailingModalShow:
    case Where::PromptOfFailingModelessShow:
        recorder()->fail(QStringLiteral("Varn.DataCtrl"), QStringLiteral("OpenSQL"), fault);
        recorder()->once(common, QStringLiteral("Prompt"), nestedCall);
        break;
    case Where::HostTimerInPromptsEventLoop:
        recorder()->fail(QStringLiteral("Varn.DataCtrl"), QStringLiteral("OpenSQL"), fault);
        // As a message box does: an event loop of its own, in which a timer of the host fires.
        recorder()->once(common, QStringLiteral("Prompt"), [nestedCall] {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, [&] {
                nestedCall();
                loop.quit();
            });
            loop.exec();
        });
        break;
    case Where::TextSetterDuringWriteBack:
        target.onTextWrite = nestedCall;
        break;
    case Where::ShowModeGetter:
        target.onShowModeRead = nestedCall;
        break;
    case Where::IniInfoOnShow:
        recorder()->once(common, QStringLiteral("IniInfo"), nestedCall);
        break;
    case Where::OpenSqlOnShow:
        recorder()->once(QStringLiteral("Varn.DataCtrl"), QStringLiteral("OpenSQL"), nestedCall);
        break;
    case Where::SetIniInfoOnClose:
    case Where::SetIniInfoOnModelessClose:
        recorder()->once(common, QStringLiteral("setIniInfo"), nestedCall);
        break;
    case Where::ReleaseAsAFreedPickerGoes:
        recorder()->once(common, QStringLiteral("setIniInfo"), [] { FreeVarnImeWindow(); });
        recorder()->once(QStringLiteral("Varn.BaseInfo"), QStringLiteral("release"), nestedCall);
        break;
    case Where::DisplayStyleOnCreation:
        recorder()->once(QStringLiteral("Varn.BaseInfo"), QStringLiteral("DisplayStyle"), nestedCall);
        break;
    case Where::SettingsCreation:
        recorder()->once(QStringLiteral("Varn.Settings"), QStringLiteral("create"), nestedCall);
        break;
    }

    bool outer = false;
    if (closedByTheUser) {
        outer = ShowVarnImeWindow(&target, QStringLiteral("1"));
        QTest::mouseClick(window()->findChild<QWidget *>(QStringLiteral("suiCloseButton")), Qt::LeftButton);
    } else {
        outer = ModalRun::run([&] { return ShowVarnImeWindow(&target, QStringLiteral("1")); }, [this] { confirmOuterPick(); });
    }
    m_retry.stop();
    // A picker destroyed from inside a handler goes once the event loop is back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(m_nestedCalls, 1);
    QCOMPARE(m_nestedAnswer, nestedAnswer);
    QCOMPARE(outer, outerAnswer);
    QCOMPARE(target.text(), outerText);
    QCOMPARE(m_nestedTarget.text(), nestedText);
    QCOMPARE(recorder()->log(QStringLiteral("Varn.Common.Prompt")).size(), prompts);
    QWidget *dialog = window();
    QCOMPARE(dialog && dialog->isVisible(), pickerShownAfter);
    int dialogs = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        dialogs += widget->objectName() == QLatin1String("FormSelectSample");
    QVERIFY2(dialogs <= 1, "a failed or replaced picker was left behind");

    // Once everything has returned, the next ordinary pick works.
    resetAll();
    QCOMPARE(recorder()->liveServices(), 0);
    recorder()->setPacket(packetOf(items));
    TargetEdit next(1, QStringLiteral("原文"));
    QVERIFY(pick(&next, QStringLiteral("1"), [] {
        Picker::list().setChecked(0, true);
        QTest::mouseClick(button("btnSure"), Qt::LeftButton);
    }));
    QCOMPARE(next.text(), QStringLiteral("血常规"));
}

QTEST_MAIN(ReentryTest)
#include "tst_reentry.moc"
