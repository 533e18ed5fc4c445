// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The plug-in's boundary: display modes, the one dialog and its services,
// and the failure guard, all through the exported functions.
#include "PickerFixture.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

using namespace Picker;

// Drives the plug-in solely through ShowVarnImeWindow and FreeVarnImeWindow and judges it by three
// traces: the text left in a TargetEdit, the dialog that window() finds, and the recorder's
// ordered log of service calls. A test first gives the recorder a packet or a failure, then shows
// the picker, either directly or through pick(), which takes a callback to act on the open dialog.
// Dialog and services persist from one show to the next until a free or a failure destroys them,
// so several tests call twice to tell reuse from a fresh start. The recorder has to be armed
// before the show, because services are created and queried during that call.
class EntryPointsTest : public PickerTestCase
{
    Q_OBJECT

private Q_SLOTS:
    // QTest pairs a slot with its _data slot by name and runs the test once for each row, so the
    // two names must change together.
    void modes_data();
    void modes();
    void createsServicesOnceInOrder();
    void freeReleasesInOrderAndIsIdempotent();
    void instIdText_data();
    void instIdText();
    void failurePath_data();
    void failurePath();
    void modalRequestWhileShownModelessly();
    void creationFailure_data();
    void creationFailure();
    void refusedServiceComesFromTheNextProvider_data();
    void refusedServiceComesFromTheNextProvider();
    void failingPromptGoesToTheErrorHandler();
    void freeDuringModalRun();
    void showDuringModalRun_data();
    void showDuringModalRun();
    void diagnosticsOnRequest();
    void staysAboveTheHostWindow_data();
    void staysAboveTheHostWindow();
};

// The rows for 2 and 255 expect a call that succeeds and creates the dialog, yet neither shows it
// nor sends a query.
void EntryPointsTest::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("queried");

    QTest::newRow("0 modeless") << 0 << true << true;
    QTest::newRow("2 nothing") << 2 << false << false;
    QTest::newRow("255 nothing") << 255 << false << false;
}

void EntryPointsTest::modes()
{
    QFETCH(int, mode);
    QFETCH(bool, visible);
    QFETCH(bool, queried);

    TargetEdit target(quint8(mode), QStringLiteral("原文"));
    recorder()->setPacket(packetOf({QStringLiteral("血常规")}));
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("3")));

    QWidget *dialog = window();
    QVERIFY(dialog);
    QCOMPARE(dialog->isVisible(), visible);
    // The log filtered by the query's name is empty exactly when no query was sent, so queried is
    // compared with the negated isEmpty().
    QCOMPARE(!recorder()->log(QStringLiteral("Varn.DataCtrl.OpenSQL")).isEmpty(), queried);
    if (visible) {
        QVERIFY(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(!dialog->isModal());
        // OK in a modeless dialog composes but neither closes nor writes.
        list().setChecked(0, true);
        QTest::mouseClick(button("btnSure"), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialogProperty("SelectedText").toString(), QStringLiteral("血常规"));
    }
    // Holds for every row: in mode 0 even after OK was clicked, in the other modes because nothing
    // was ever shown.
    QCOMPARE(target.text(), QStringLiteral("原文"));
}

// Uses mode 2 because it shows nothing: the log then holds creation alone, and the whole of it can
// be compared, order included.
void EntryPointsTest::createsServicesOnceInOrder()
{
    TargetEdit target(2);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    const QStringList expected{QStringLiteral("create Varn.BaseInfo"), QStringLiteral("create Varn.Common"),
                               QStringLiteral("create Varn.DataCtrl"), QStringLiteral("create Varn.Settings"),
                               QStringLiteral("Varn.BaseInfo.DisplayStyle()")};
    QCOMPARE(recorder()->log(), expected);

    // The second show must find the same dialog. The unchanged log proves that no service was
    // created again and that DisplayStyle was not read a second time.
    QWidget *first = window();
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    QCOMPARE(window(), first);
    QCOMPARE(recorder()->log(), expected);
}

void EntryPointsTest::freeReleasesInOrderAndIsIdempotent()
{
    // A free with no picker must succeed and must not create services just to release them, hence
    // the empty log.
    QVERIFY(FreeVarnImeWindow());
    QVERIFY(recorder()->log().isEmpty());

    TargetEdit target(0);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    QVERIFY(FreeVarnImeWindow());
    // Release follows the order of creation, not its reverse.
    QCOMPARE(recorder()->log(QStringLiteral("release")),
             QStringList({QStringLiteral("release Varn.BaseInfo"), QStringLiteral("release Varn.Common"),
                          QStringLiteral("release Varn.DataCtrl"), QStringLiteral("release Varn.Settings")}));
    QVERIFY(!window());
    // Destroying without a close saves no placement.
    QVERIFY(recorder()->log(QStringLiteral("Varn.Common.setIniInfo")).isEmpty());
    QVERIFY(FreeVarnImeWindow());
    // The count is still the four of the first free, so the repeated one released nothing twice.
    QCOMPARE(recorder()->log(QStringLiteral("release")).size(), 4);
}

// An optional sign followed by ASCII digits, within the range of int, gives the number; every
// other row falls back to 0, with no trimming, no hex prefix and no partial parse.
void EntryPointsTest::instIdText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("instId");

    QTest::newRow("digits") << QStringLiteral("12") << 12;
    QTest::newRow("negative") << QStringLiteral("-5") << -5;
    QTest::newRow("plus") << QStringLiteral("+7") << 7;
    QTest::newRow("leading zeros") << QStringLiteral("007") << 7;
    QTest::newRow("letters") << QStringLiteral("abc") << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("sign only") << QStringLiteral("-") << 0;
    QTest::newRow("blank around") << QStringLiteral(" 12") << 0;
    QTest::newRow("hex") << QStringLiteral("0x10") << 0;
    QTest::newRow("largest") << QStringLiteral("2147483647") << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not be an int expression.
    QTest::newRow("smallest") << QStringLiteral("-2147483648") << int(-2147483647 - 1);
    // One above the largest int gives 0; it is neither clamped to 2147483647 nor wrapped to the
    // smallest value.
    QTest::newRow("too large") << QStringLiteral("2147483648") << 0;
    QTest::newRow("full-width digits") << QStringLiteral("１２") << 0;
}

// The parsed number is checked twice, as the dialog's property and in the query text, so a number
// parsed well but sent wrongly is caught too.
void EntryPointsTest::instIdText()
{
    QFETCH(QString, text);
    QFETCH(int, instId);

    // Mode 0 is needed here, since a mode that shows nothing sends no query.
    TargetEdit target(0);
    QVERIFY(ShowVarnImeWindow(&target, text));
    QCOMPARE(dialogProperty("InstId").toInt(), instId);
    const QStringList queries = recorder()->log(QStringLiteral("Varn.DataCtrl.OpenSQL"));
    QCOMPARE(queries.size(), 1);
    // Matching the tail pins the whole number: for "-5" the query must end in "l.InstId = -5 Order
    // by r.OrderNo )". A fallback of 0 is queried like any other number.
    QVERIFY2(queries.first().endsWith(QStringLiteral("l.InstId = %1 Order by r.OrderNo )").arg(instId)),
             qPrintable(queries.first()));
}

// IniInfo and OpenSQL fail while the picker is being shown; setIniInfo fails only when it closes,
// after a show that went well.
void EntryPointsTest::failurePath_data()
{
    QTest::addColumn<QString>("progId");
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("mode");

    QTest::newRow("IniInfo, modal") << QStringLiteral("Varn.Common") << QStringLiteral("IniInfo") << 1;
    QTest::newRow("IniInfo, modeless") << QStringLiteral("Varn.Common") << QStringLiteral("IniInfo") << 0;
    QTest::newRow("setIniInfo on close") << QStringLiteral("Varn.Common") << QStringLiteral("setIniInfo") << 1;
    QTest::newRow("OpenSQL") << QStringLiteral("Varn.DataCtrl") << QStringLiteral("OpenSQL") << 1;
}

void EntryPointsTest::failurePath()
{
    QFETCH(QString, progId);
    QFETCH(QString, member);
    QFETCH(int, mode);

    TargetEdit target(quint8(mode), QStringLiteral("原文;不变"));
    recorder()->setPacket(packetOf({QStringLiteral("血常规")}));
    recorder()->fail(progId, member, QStringLiteral("服务拒绝了调用"));
    const bool result = pick(&target, QStringLiteral("1"), [] {
        // The setIniInfo row depends on this click, as only a close reaches the failing call. The
        // check allows for a failure that leaves no button to find.
        if (QWidget *cancel = button("suiButton2"))
            QTest::mouseClick(cancel, Qt::LeftButton);
    });

    QVERIFY(!result);
    // Comparing the whole filtered list demands exactly one prompt, so a failure reported twice
    // would fail here.
    QCOMPARE(recorder()->log(QStringLiteral("Varn.Common.Prompt")),
             QStringList(QStringLiteral("Varn.Common.Prompt(%1)").arg(failureText(QStringLiteral("服务拒绝了调用")))));
    QCOMPARE(target.text(), QStringLiteral("原文;不变"));
    // A failure takes the dialog and all services with it, leaving nothing half-built for the next
    // call to reuse.
    QVERIFY(!window());
    QCOMPARE(recorder()->liveServices(), 0);

    // The next call starts with a fresh dialog and fresh services.
    recorder()->fail(progId, member, QString());
    // Emptying the log makes the four creations counted below belong to the second show alone.
    recorder()->reset();
    // Mode 2 creates the services without showing the dialog, so the call returns without a modal
    // run.
    target.setShowMode(2);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    QCOMPARE(recorder()->log(QStringLiteral("create")).size(), 4);
}

// The same target switches from mode 0 to mode 1 while its dialog is still visible. The refusal is
// handled like any other failure: one prompt, the answer false and the picker destroyed, including
// the dialog that was already up.
void EntryPointsTest::modalRequestWhileShownModelessly()
{
    TargetEdit target(0, QStringLiteral("原文"));
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    target.setShowMode(1);
    QVERIFY(!ShowVarnImeWindow(&target, QStringLiteral("1")));
    QCOMPARE(recorder()->log(QStringLiteral("Varn.Common.Prompt")),
             QStringList(
                 QStringLiteral("Varn.Common.Prompt(%1)").arg(failureText(QStringLiteral("Cannot make a visible window modal")))));
    QVERIFY(!window());
    QCOMPARE(target.text(), QStringLiteral("原文"));
}

void EntryPointsTest::creationFailure_data()
{
    QTest::addColumn<QString>("progId");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QStringList>("attempted");
    QTest::addColumn<QString>("reported"); // what the application error handler hears of the creation
    QTest::addColumn<QString>("failure"); // the show's failure; none: the pick works
    // True only where the show fails and Common was created, as the prompt is Common's own method.
    QTest::addColumn<bool>("prompted");

    const QString base = QStringLiteral("Varn.BaseInfo");
    const QString common = QStringLiteral("Varn.Common");
    const QString data = QStringLiteral("Varn.DataCtrl");
    const QString settings = QStringLiteral("Varn.Settings");
    const QString provider = QStringLiteral(VARN_RECORDING_PROVIDER_FILE);

    // Creation stops at the failed service; the show then fails where it
    // needs one that is missing, naming the failure that stopped creation,
    // and a pick without Settings or style works.
    const auto creation = [&](const QString &progId) {
        return QStringLiteral("%1 could not be created: its service provider %2 failed: 无法创建").arg(progId, provider);
    };
    // With BaseInfo or Common failing, Common is absent, so the first call the show misses is
    // IniInfo. With DataCtrl failing, Common exists, the show gets as far as OpenSQL, and the
    // failure can be prompted.
    QTest::newRow("BaseInfo throws") << base << "create" << QStringList{base} << creation(base)
                                     << QStringLiteral("Cannot call Varn.Common.IniInfo: ") + creation(base) << false;
    QTest::newRow("Common throws") << common << "create" << QStringList{base, common} << creation(common)
                                   << QStringLiteral("Cannot call Varn.Common.IniInfo: ") + creation(common) << false;
    QTest::newRow("DataCtrl throws") << data << "create" << QStringList{base, common, data} << creation(data)
                                     << QStringLiteral("Cannot call Varn.DataCtrl.OpenSQL: ") + creation(data) << true;
    QTest::newRow("Settings throws") << settings << "create" << QStringList{base, common, data, settings} << creation(settings)
                                     << QString() << false;
    // All four services are created here and a method call fails afterwards, so the report is the
    // bare message without the "could not be created" wording.
    QTest::newRow("DisplayStyle") << base << "DisplayStyle" << QStringList{base, common, data, settings}
                                  << QStringLiteral("无法创建") << QString() << false;
}

void EntryPointsTest::creationFailure()
{
    QFETCH(QString, progId);
    QFETCH(QString, member);
    QFETCH(QStringList, attempted);
    QFETCH(QString, reported);
    QFETCH(QString, failure);
    QFETCH(bool, prompted);

    TargetEdit target(1, QStringLiteral("原文"));
    recorder()->setPacket(packetOf({QStringLiteral("血常规"), QStringLiteral("尿常规")}));
    recorder()->fail(progId, member, QStringLiteral("无法创建"));
    // The creation failure reaches the application error handler; so does
    // the show's failure when there is no Common service to prompt with.
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(QStringLiteral("com_Tolvane_Exam: ") + reported));
    // QTest fails a test whose ignored message never arrives, so these calls are expectations as
    // well as filters. Both must be registered before the show that emits the messages.
    if (!failure.isEmpty() && !prompted)
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(QStringLiteral("com_Tolvane_Exam: ") + failureText(failure)));

    const bool result = pick(&target, QStringLiteral("1"), [] {
        // Ticks the second item, so the expected text 尿常规 shows that the ticked name was written
        // and not simply the first one.
        Picker::list().setChecked(1, true);
        QTest::mouseClick(button("btnSure"), Qt::LeftButton);
    });

    QStringList creations;
    for (const QString &id : attempted)
        creations.append(QStringLiteral("create ") + id);
    // The failed service counts as attempted: for Common the log reads "create Varn.BaseInfo",
    // "create Varn.Common" and stops there.
    QCOMPARE(recorder()->log(QStringLiteral("create")), creations);
    QCOMPARE(result, failure.isEmpty());
    QCOMPARE(recorder()->log(QStringLiteral("Varn.Common.Prompt")),
             prompted ? QStringList(QStringLiteral("Varn.Common.Prompt(%1)").arg(failureText(failure))) : QStringList());
    QCOMPARE(target.text(), failure.isEmpty() ? QStringLiteral("尿常规") : QStringLiteral("原文"));
    // In the rows without a show failure the pick succeeded and its dialog may stay, so the checks
    // for a destroyed picker do not apply.
    if (failure.isEmpty())
        return;
    QVERIFY(!window());

    // The next call starts with a fresh dialog and all its services.
    recorder()->reset();
    target.setShowMode(2);
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    QCOMPARE(recorder()->log(QStringLiteral("create")).size(), 4);
}

// A provider that answers no service for an identifier it names lets the
// next provider create it: here the reference provider beside the plug-in,
// whose BaseInfo and Settings need nothing but its (absent) settings file.
void EntryPointsTest::refusedServiceComesFromTheNextProvider_data()
{
    QTest::addColumn<QString>("progId");
    QTest::newRow("BaseInfo") << QStringLiteral("Varn.BaseInfo");
    QTest::newRow("Settings") << QStringLiteral("Varn.Settings");
}

void EntryPointsTest::refusedServiceComesFromTheNextProvider()
{
    QFETCH(QString, progId);
    // Points the reference provider at a path that does not exist, so that settings on the machine
    // running the test cannot change the outcome.
    qputenv("VARN_HOST_CONFIG", "/nonexistent/varn-host.conf");
    // A guard rather than a last statement, because a failing QVERIFY returns from the function
    // early and the variable would leak into later tests.
    const auto restore = qScopeGuard([] { qunsetenv("VARN_HOST_CONFIG"); });
    TargetEdit target(1, QStringLiteral("原文"));
    recorder()->setPacket(packetOf({QStringLiteral("血常规"), QStringLiteral("尿常规")}));
    recorder()->refuse(progId, true);

    const bool result = pick(&target, QStringLiteral("1"), [] {
        Picker::list().setChecked(1, true);
        QTest::mouseClick(button("btnSure"), Qt::LeftButton);
    });

    QVERIFY(result);
    QCOMPARE(target.text(), QStringLiteral("尿常规"));
    // The refused request is logged too, which makes four, but the recorder has only three live
    // services: the fourth belongs to the next provider.
    QCOMPARE(recorder()->log(QStringLiteral("create")).size(), 4);
    QCOMPARE(recorder()->liveServices(), 3);
}

// When reporting a failure fails in its turn, the error handler must hear the original failure,
// 设置不可读, and not the prompt's own 无法提示.
void EntryPointsTest::failingPromptGoesToTheErrorHandler()
{
    TargetEdit target(1, QStringLiteral("原文"));
    recorder()->fail(QStringLiteral("Varn.Common"), QStringLiteral("IniInfo"), QStringLiteral("设置不可读"));
    recorder()->fail(QStringLiteral("Varn.Common"), QStringLiteral("Prompt"), QStringLiteral("无法提示"));
    QTest::ignoreMessage(QtCriticalMsg,
                         qPrintable(QStringLiteral("com_Tolvane_Exam: ") + failureText(QStringLiteral("设置不可读"))));
    // Called directly although the mode is modal: IniInfo fails before a modal run could start, so
    // nothing needs to close the dialog.
    QVERIFY(!ShowVarnImeWindow(&target, QStringLiteral("1")));
    QVERIFY(!window());
    QCOMPARE(recorder()->liveServices(), 0);

    recorder()->reset();
    // A cancelled pick still answers true; false is kept for failures.
    QVERIFY(pick(&target, QStringLiteral("1"), [] { QTest::mouseClick(button("suiButton2"), Qt::LeftButton); }));
    QCOMPARE(recorder()->log(QStringLiteral("create")).size(), 4);
}

void EntryPointsTest::freeDuringModalRun()
{
    TargetEdit target(1, QStringLiteral("原文"));
    recorder()->setPacket(packetOf({QStringLiteral("血常规")}));
    // A QPointer turns null when its widget is destroyed, which lets the test see when that
    // happens without touching a dead dialog.
    QPointer<QWidget> dialog;
    const bool result = pick(&target, QStringLiteral("1"), [&] {
        dialog = window();
        // Ticked so that a free mistaken for OK would show up as 血常规 in the target.
        Picker::list().setChecked(0, true);
        // A host's timer frees the picker while its run is on the stack.
        QVERIFY(FreeVarnImeWindow());
        // The dialog has to outlive the free call, as its own modal run is still on the stack; it
        // is gone only once pick() has returned. A QVERIFY in here leaves just the lambda.
        QVERIFY(dialog);
    });
    QVERIFY(result);
    QVERIFY(!dialog);
    QCOMPARE(target.text(), QStringLiteral("原文"));
    QCOMPARE(recorder()->liveServices(), 0);
}

// A nested modal show is a failure that costs the outer picker its dialog, whereas a nested
// modeless one succeeds and leaves it alive.
void EntryPointsTest::showDuringModalRun_data()
{
    QTest::addColumn<int>("nestedMode");
    QTest::addColumn<bool>("nestedResult");
    QTest::addColumn<bool>("outerSurvives");

    QTest::newRow("modal inside modal") << 1 << false << false;
    QTest::newRow("modeless inside modal") << 0 << true << true;
}

void EntryPointsTest::showDuringModalRun()
{
    QFETCH(int, nestedMode);
    QFETCH(bool, nestedResult);
    QFETCH(bool, outerSurvives);

    TargetEdit target(1, QStringLiteral("原文"));
    // Braces are needed: with parentheses this line would declare a function taking a quint8
    // instead of an object.
    TargetEdit nested{quint8(nestedMode)};
    recorder()->setPacket(packetOf({QStringLiteral("血常规")}));
    QPointer<QWidget> dialog;
    const bool result = pick(&target, QStringLiteral("1"), [&] {
        dialog = window();
        QCOMPARE(ShowVarnImeWindow(&nested, QStringLiteral("1")), nestedResult);
        QVERIFY(dialog);
        // After the failed nested show the dialog may already be hidden; where it is still
        // visible, this cancel is what ends the outer run.
        if (dialog && dialog->isVisible())
            QTest::mouseClick(button("suiButton2"), Qt::LeftButton);
    });
    // The outer call answers true in both rows: the nested failure is reported to the nested
    // caller only.
    QVERIFY(result);
    QCOMPARE(bool(dialog), outerSurvives);
    QCOMPARE(target.text(), QStringLiteral("原文"));
}

void EntryPointsTest::staysAboveTheHostWindow_data()
{
    QTest::addColumn<int>("mode");

    QTest::newRow("modeless") << 0;
    QTest::newRow("modal") << 1;
}

// Stay-on-top means nothing to some compositors: the picker is also a
// transient window of the host's window, which may go away while it is up.
void EntryPointsTest::staysAboveTheHostWindow()
{
    QFETCH(int, mode);

    // Held by pointer because the host is destroyed in the middle of the test.
    auto host = std::make_unique<QWidget>();
    // Adding it to the layout makes the host its parent, so it dies with the host and must not be
    // used after the reset in whileShown.
    auto *target = new TargetEdit(quint8(mode), QStringLiteral("原文"));
    (new QVBoxLayout(host.get()))->addWidget(target);
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    // Kept for its address alone: the window is gone by the time the two pointers are compared, so
    // neither may be dereferenced then.
    const QWindow *hostWindow = host->windowHandle();
    const QWindow *transientParent = nullptr;
    const auto whileShown = [&] {
        // Has to be read before the reset, which clears the picker's transient parent.
        transientParent = window()->windowHandle()->transientParent();
        // The host's window goes away under the picker.
        host.reset();
        QVERIFY(!window()->windowHandle()->transientParent());
        QTest::mouseClick(window()->findChild<QWidget *>(QStringLiteral("suiCloseButton")), Qt::LeftButton);
    };
    // A modal show returns only after the dialog closes, so whileShown must run inside pick(); a
    // modeless one returns at once and whileShown is called afterwards.
    QVERIFY(mode == 0 ? ShowVarnImeWindow(target, QStringLiteral("1")) : pick(target, QStringLiteral("1"), whileShown));
    if (mode == 0) {
        QVERIFY(window()->isVisible());
        whileShown();
    }
    // Also proves that whileShown ran, since nothing else resets the host.
    QVERIFY(!host);
    QCOMPARE(transientParent, hostWindow);
    QVERIFY(!window()->isVisible());
    // Closing with the close button saves the placement in four calls, unlike a free, which saves
    // none.
    QCOMPARE(recorder()->log(QStringLiteral("Varn.Common.setIniInfo")).size(), 4);

    // A show for another host window's control gets that window.
    QWidget otherHost;
    auto *other = new TargetEdit(0);
    (new QVBoxLayout(&otherHost))->addWidget(other);
    otherHost.show();
    QVERIFY(QTest::qWaitForWindowExposed(&otherHost));
    // The closed picker still exists and is shown again, so its transient parent has to be set at
    // each show, not only at creation.
    QVERIFY(ShowVarnImeWindow(other, QStringLiteral("1")));
    QCOMPARE(window()->windowHandle()->transientParent(), otherHost.windowHandle());
}

namespace {

// At namespace scope because a Qt message handler is a plain function pointer and cannot capture a
// local list.
QStringList pickerLines;

void recordPickerLines(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // Messages of other categories are dropped while this handler is installed, as it does not
    // pass them on.
    if (qstrcmp(context.category, "varn.picker") == 0)
        pickerLines.append(message);
}

} // namespace

// A host developer turns the picker's diagnostics on with a logging rule.
void EntryPointsTest::diagnosticsOnRequest()
{
    TargetEdit target(2);
    pickerLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordPickerLines);
    // Without a rule the same pair of calls must stay silent.
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("1")));
    QVERIFY(FreeVarnImeWindow());
    QCOMPARE(pickerLines, QStringList());

    QLoggingCategory::setFilterRules(QStringLiteral("varn.picker.debug=true"));
    // "7" instead of "1" shows that the diagnostic line quotes the text it was given.
    QVERIFY(ShowVarnImeWindow(&target, QStringLiteral("7")));
    QVERIFY(FreeVarnImeWindow());
    // Rules and handler are put back before the comparison, because a failing QCOMPARE returns at
    // once and would leave them in place.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);

    // The order matters: the library is held from creation on and given up only after the picker
    // is destroyed, when none of its code is needed for a dialog any more.
    QCOMPARE(pickerLines,
             QStringList({QStringLiteral("creating the picker"),
                          QStringLiteral("keeping the library loaded until FreeVarnImeWindow leaves no picker"),
                          QStringLiteral("ShowVarnImeWindow(\"7\") answers true"), QStringLiteral("destroying the picker"),
                          QStringLiteral("the host may unload the library"), QStringLiteral("FreeVarnImeWindow answers true")}));
}

// The class with Q_OBJECT lives in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(EntryPointsTest)
#include "tst_entrypoints.moc"
