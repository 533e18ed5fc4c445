// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// Every member of every host service failing in turn, armed at each point of
// a pick, in both display modes, with Prompt working or failing too. Each
// case must report the failure where the picker's rules say (a prompt, or
// the application error handler), answer false only for a caught failure,
// leave the host's text alone, leave no window behind and pick again as
// soon as the fault is gone. The expected outcome is worked out from where
// each member is called, not written per case.
#include "ErrorHandlerLog.h"
#include "PickerFixture.h"

#include <QApplication>
#include <QTest>

#include <optional>

using namespace Picker;

namespace {

const QString injected = QStringLiteral("注入的故障");
const QString original = QStringLiteral("原文;不变");
const QStringList items{QStringLiteral("血常规"), QStringLiteral("尿常规")};

// The services in creation order; a failed creation leaves the later ones empty.
const QStringList services{QStringLiteral("Varn.BaseInfo"), QStringLiteral("Varn.Common"), QStringLiteral("Varn.DataCtrl"),
                           QStringLiteral("Varn.Settings")};

struct Member
{
    QString progId;
    QString name;
};

// Where the fault is armed.
enum class Point {
    NewDialog, // before a show that creates the dialog
    HiddenDialog, // before a show of a dialog that already exists
    BeforeClose, // while the dialog is up, before it closes
};

struct Outcome
{
    bool result = true;
    bool picked = false; // the host's text became the picked item
    QStringList prompts; // Prompt calls, failed ones included
    QStringList errorHandler; // messages of the application error handler
};

QList<Member> everyMember()
{
    QList<Member> members;
    for (const QString &progId : services)
        members.append({progId, QStringLiteral("create")});
    members.append({QStringLiteral("Varn.BaseInfo"), QStringLiteral("DisplayStyle")});
    for (const char *name : {"IniInfo", "setIniInfo", "Prompt"})
        members.append({QStringLiteral("Varn.Common"), QString::fromLatin1(name)});
    members.append({QStringLiteral("Varn.DataCtrl"), QStringLiteral("OpenSQL")});
    return members;
}

QString creationFailure(const QString &progId)
{
    return QStringLiteral("%1 could not be created: its service provider %2 failed: %3")
        .arg(progId, QStringLiteral(VARN_RECORDING_PROVIDER_FILE), injected);
}

// A call on a service left empty names the failure that stopped creation.
QString notCreated(const Member &fault, const QString &progId, const char *member)
{
    return QStringLiteral("Cannot call %1.%2: %3").arg(progId, QLatin1String(member), creationFailure(fault.progId));
}

QString errorHandlerLine(const QString &message)
{
    return QStringLiteral("com_Tolvane_Exam: ") + message;
}

// What the rules make of one fault: creation reports to the error handler
// and goes on; a show needs Common (IniInfo) and DataCtrl (OpenSQL); a modal
// close needs setIniInfo inside the guard, a modeless one outside it.
Outcome expectedOutcome(const Member &fault, int mode, Point point, bool promptFails)
{
    Outcome outcome;
    outcome.picked = mode == 1;
    qsizetype created = services.size();
    if (point == Point::NewDialog) {
        if (fault.name == QLatin1String("create")) {
            created = services.indexOf(fault.progId);
            outcome.errorHandler.append(errorHandlerLine(creationFailure(fault.progId)));
        } else if (fault.name == QLatin1String("DisplayStyle")) {
            outcome.errorHandler.append(errorHandlerLine(injected));
        }
    }
    const bool hasCommon = created > services.indexOf(QStringLiteral("Varn.Common"));
    const bool hasDataCtrl = created > services.indexOf(QStringLiteral("Varn.DataCtrl"));
    const bool armedBeforeShow = point != Point::BeforeClose;

    QString caught;
    if (!hasCommon)
        caught = notCreated(fault, QStringLiteral("Varn.Common"), "IniInfo");
    else if (armedBeforeShow && fault.name == QLatin1String("IniInfo"))
        caught = injected;
    else if (!hasDataCtrl)
        caught = notCreated(fault, QStringLiteral("Varn.DataCtrl"), "OpenSQL");
    else if (armedBeforeShow && fault.name == QLatin1String("OpenSQL"))
        caught = injected;
    else if (fault.name == QLatin1String("setIniInfo") && mode == 1)
        caught = injected;
    else if (fault.name == QLatin1String("setIniInfo"))
        outcome.errorHandler.append(errorHandlerLine(injected));

    if (!caught.isEmpty()) {
        outcome.result = false;
        outcome.picked = false;
        const QString text = failureText(caught);
        if (hasCommon)
            outcome.prompts.append(text);
        if (!hasCommon || promptFails)
            outcome.errorHandler.append(errorHandlerLine(text));
    }
    return outcome;
}

QString modeName(int mode)
{
    return mode == 0 ? QStringLiteral("modeless") : QStringLiteral("modal");
}

QString pointName(Point point)
{
    switch (point) {
    case Point::NewDialog:
        return QStringLiteral("new dialog");
    case Point::HiddenDialog:
        return QStringLiteral("hidden dialog");
    case Point::BeforeClose:
        return QStringLiteral("before close");
    }
    return {};
}

void arm(const Member &fault, bool promptFails)
{
    recorder()->fail(fault.progId, fault.name, injected);
    if (promptFails)
        recorder()->fail(QStringLiteral("Varn.Common"), QStringLiteral("Prompt"), injected);
}

void tickFirstAndConfirm()
{
    list().setChecked(0, true);
    QTest::mouseClick(button("btnSure"), Qt::LeftButton);
}

} // namespace

Q_DECLARE_METATYPE(Point)

class FaultInjectionTest : public PickerTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void everyFaultIsSurvived_data();
    void everyFaultIsSurvived();

private:
    std::optional<ErrorHandlerLog> m_errorHandler;
};

void FaultInjectionTest::init()
{
    PickerTestCase::init();
    m_errorHandler.emplace();
    recorder()->setPacket(packetOf(items));
}

void FaultInjectionTest::cleanup()
{
    m_errorHandler.reset();
    PickerTestCase::cleanup();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void FaultInjectionTest::everyFaultIsSurvived_data()
{
    QTest::addColumn<QString>("progId");
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("mode");
    QTest::addColumn<Point>("point");
    QTest::addColumn<bool>("promptFails");

    for (const Member &member : everyMember()) {
        for (int mode : {0, 1}) {
            for (Point point : {Point::NewDialog, Point::HiddenDialog, Point::BeforeClose}) {
                for (bool promptFails : {false, true}) {
                    if (promptFails && member.name == QLatin1String("Prompt"))
                        continue;
                    const QString name = QStringLiteral("%1.%2, %3, %4%5")
                                             .arg(member.progId, member.name, modeName(mode), pointName(point),
                                                  promptFails ? QStringLiteral(", Prompt fails") : QString());
                    QTest::newRow(qPrintable(name)) << member.progId << member.name << mode << point << promptFails;
                }
            }
        }
    }
}

void FaultInjectionTest::everyFaultIsSurvived()
{
    QFETCH(QString, progId);
    QFETCH(QString, member);
    QFETCH(int, mode);
    QFETCH(Point, point);
    QFETCH(bool, promptFails);
    const Member fault{progId, member};
    const Outcome expected = expectedOutcome(fault, mode, point, promptFails);

    if (point == Point::HiddenDialog) {
        TargetEdit creator(2);
        QVERIFY(ShowVarnImeWindow(&creator, QStringLiteral("1")));
    }
    if (point != Point::BeforeClose)
        arm(fault, promptFails);

    TargetEdit target(quint8(mode), original);
    bool result = false;
    if (mode == 1) {
        result = pick(&target, QStringLiteral("1"), [&] {
            if (point == Point::BeforeClose)
                arm(fault, promptFails);
            tickFirstAndConfirm();
        });
    } else {
        result = ShowVarnImeWindow(&target, QStringLiteral("1"));
        if (QWidget *dialog = window(); dialog && dialog->isVisible()) {
            if (point == Point::BeforeClose)
                arm(fault, promptFails);
            tickFirstAndConfirm();
            QTest::mouseClick(button("suiCloseButton"), Qt::LeftButton);
            QVERIFY(!dialog->isVisible());
        }
    }

    QCOMPARE(result, expected.result);
    QStringList expectedPrompts;
    for (const QString &text : expected.prompts)
        expectedPrompts.append(QStringLiteral("Varn.Common.Prompt(%1)").arg(text));
    QCOMPARE(recorder()->log(QStringLiteral("Varn.Common.Prompt")), expectedPrompts);
    QCOMPARE(m_errorHandler->messages(), expected.errorHandler);
    QCOMPARE(target.text(), expected.picked ? items.first() : original);
    if (!expected.result)
        QVERIFY(!window());
    QVERIFY(FreeVarnImeWindow());
    QVERIFY(!window());
    QCOMPARE(recorder()->liveServices(), 0);

    // The fault gone, the very next pick works with a fresh dialog.
    recorder()->fail(progId, member, QString());
    recorder()->fail(QStringLiteral("Varn.Common"), QStringLiteral("Prompt"), QString());
    TargetEdit next(1, original);
    QVERIFY(pick(&next, QStringLiteral("1"), tickFirstAndConfirm));
    QCOMPARE(next.text(), items.first());
    QVERIFY(m_errorHandler->messages() == expected.errorHandler);
}

QTEST_MAIN(FaultInjectionTest)
#include "tst_faultinjection.moc"
