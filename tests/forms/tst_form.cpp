// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// TForm: modal runs and their outcome, modeless shows, the show and close
// handlers, key preview, the keys a dialog would handle by itself, and the
// stay-on-top style.
#include "ReportedErrors.h"

#include "FocusObjectLink.h"
#include "InvalidOperation.h"
#include "TForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace varn::platform;

namespace {

// An outcome no handler of these tests sets: a run that ends with it was
// ended by the test's safety net, not by what the test drove.
constexpr int endedByTheTest = 99;

// A form at a known place with an OK button that sets the outcome, a line
// edit to type into, and show and close handlers that log.
class FormFixture
{
public:
    // The button and the line edit are children of the form, which deletes them, so the fixture
    // keeps plain pointers. All handlers log into one list, which makes the order of show, click
    // and close comparable.
    FormFixture()
        : okButton(new QPushButton(QStringLiteral("OK"), &form))
        , edit(new QLineEdit(&form))
    {
        form.setGeometry(100, 100, 300, 200);
        okButton->setGeometry(10, 10, 80, 25);
        edit->setGeometry(10, 50, 120, 25);
        QObject::connect(okButton, &QPushButton::clicked, &form, [this] {
            // Logged before the outcome is set, so "clicked" comes ahead of any "close" that the
            // outcome causes. The outcome is read at the time of the click, so a test may change
            // buttonOutcome after construction.
            events << QStringLiteral("clicked");
            form.setModalResult(buttonOutcome);
        });
        form.setOnShow([this] { events << QStringLiteral("show"); });
        form.setOnClose([this] { events << QStringLiteral("close"); });
    }

    // Runs the form modally with during() called from inside the run, and
    // ends the run itself if during() left it running, so no test hangs.
    int runModal(const std::function<void()> &during)
    {
        // showModal() blocks, so the work is queued first and runs once the modal event loop
        // turns. With the form as context, the timer dies with the form if the loop never starts,
        // as when the show handler throws.
        QTimer::singleShot(0, &form, [this, during] {
            // A scope guard also acts when during() leaves by an exception. It steps in only while
            // the run has no outcome yet, so an outcome the test caused, such as 7, is not
            // overwritten by 99.
            const auto safetyNet = qScopeGuard([this] {
                if (form.isInModalRun() && form.modalResult() == TForm::mrNone)
                    form.setModalResult(endedByTheTest);
            });
            during();
        });
        return form.showModal();
    }

    // Must stay ahead of the two child pointers: members are initialised in the order of
    // declaration, and both children take the form as their parent.
    TForm form;
    QPushButton *okButton;
    QLineEdit *edit;
    int buttonOutcome = TForm::mrOk;
    QStringList events;
};

// The message of the E that f throws; a null string when it throws none.
template<typename E = Exception, typename F>
QString failureOf(F &&f)
{
    // Only E and types derived from it are caught. Anything else passes through to the caller, so
    // a wrong exception type shows as a failed test and not as an empty message.
    try {
        f();
    } catch (const E &e) {
        return e.message();
    }
    return {};
}

// Logs the A keys it is sent (not the Shift that QTest presses first),
// accepting or ignoring them.
class KeyRecorder : public QWidget
{
public:
    KeyRecorder(const QString &name, QStringList &log, QWidget *parent)
        : QWidget(parent)
        , m_log(log)
    {
        // The object name doubles as the entry written to the log.
        setObjectName(name);
        setFocusPolicy(Qt::StrongFocus);
    }
    bool acceptsKeys = true;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_A)
            m_log << objectName();
        // An ignored key event is offered by Qt to the parent widget next. This is how a key sent
        // to the child can reach its container and then the form.
        event->setAccepted(acceptsKeys);
    }

private:
    // Held by reference, so the list must outlive the recorder. The tests declare it before the
    // form for that reason.
    QStringList &m_log;
};

// A form whose creation runs a handler, as the picker's does.
class CreatedForm : public TForm
{
public:
    explicit CreatedForm(const NotifyEvent &onCreate)
    {
        runCreateHandler(onCreate);
        // Reached only if runCreateHandler returns, so the flag tells whether a throwing handler
        // broke off the construction.
        createdThrough = true;
    }
    bool createdThrough = false;
};

// Counts the events that pass through the form's application filter.
class CountingForm : public TForm
{
public:
    // Tests set this back to 0 after their set-up, so that only the events sent afterwards count.
    int filtered = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        ++filtered;
        // The base class does the actual key preview, so its result must be passed on unchanged.
        return TForm::eventFilter(watched, event);
    }
};

// Where a form with key preview stands when the host's events arrive.
enum class FormState { NeverShown, Shown, Hidden, AfterModalRun, PreviewTurnedOff, StayOnTopWhileHidden };

// The ways in which modalRunReturnsItsOutcome ends a run. In the last one the show handler sets
// the outcome before the queued callback has had its turn.
enum class Ending { ClickButton, Close, CloseEvent, Hide, ClickThenClose, ShowHandler };

} // namespace

// These stand outside the unnamed namespace because the macro specialises a Qt template. Without
// them the enums could not be used as data columns.
Q_DECLARE_METATYPE(Ending)
Q_DECLARE_METATYPE(FormState)

class FormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void modalRunReturnsItsOutcome_data();
    void modalRunReturnsItsOutcome();
    void modelessOutcomeClosesNothing_data();
    void modelessOutcomeClosesNothing();
    void showHandlerRunsWhenTheFormBecomesVisible_data();
    void showHandlerRunsWhenTheFormBecomesVisible();
    void focusChangeToldOnceHoweverOftenShown_data();
    void focusChangeToldOnceHoweverOftenShown();
    void focusObjectLinkSlotIsThere();
    void showModalOnAVisibleForm_data();
    void showModalOnAVisibleForm();
    void failingShowHandler_data();
    void failingShowHandler();
    void failingCloseHandler_data();
    void failingCloseHandler();
    void failingCreateHandlerIsReported();
    void keyPreview_data();
    void keyPreview();
    void keyPreviewReachesOnlyAVisibleForm_data();
    void keyPreviewReachesOnlyAVisibleForm();
    void keyPreviewOfADestroyedForm();
    void escapeAndEnterDoNothingByThemselves_data();
    void escapeAndEnterDoNothingByThemselves();
    void stayOnTop_data();
    void stayOnTop();
};

void FormTest::cleanup()
{
    // Forms and host windows are locals of the tests, so none may be left by now. A survivor could
    // take focus or filter events in the next row.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void FormTest::modalRunReturnsItsOutcome_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<int>("buttonOutcome");
    QTest::addColumn<int>("presetOutcome");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("events");

    // The two event sequences differ only by the click. In both, "close" is expected once,
    // whatever ended the run.
    const QStringList clicked{"show", "clicked", "close"};
    const QStringList closed{"show", "close"};
    QTest::newRow("button sets OK") << Ending::ClickButton << int(TForm::mrOk) << int(TForm::mrNone) << int(TForm::mrOk) << clicked;
    QTest::newRow("button sets Cancel") << Ending::ClickButton << int(TForm::mrCancel) << int(TForm::mrNone)
                                        << int(TForm::mrCancel) << clicked;
    // The outcome is any number, not just one of the named constants: 7 must come back as 7.
    QTest::newRow("button sets another outcome") << Ending::ClickButton << 7 << int(TForm::mrNone) << 7 << clicked;
    // The form still holds OK when the run starts. The run must neither end at once because of it
    // nor return it, but wait for the button's Cancel.
    QTest::newRow("an outcome from before the run is forgotten")
        << Ending::ClickButton << int(TForm::mrCancel) << int(TForm::mrOk) << int(TForm::mrCancel) << clicked;
    QTest::newRow("title bar close means Cancel")
        << Ending::Close << int(TForm::mrOk) << int(TForm::mrNone) << int(TForm::mrCancel) << closed;
    QTest::newRow("close event means Cancel")
        << Ending::CloseEvent << int(TForm::mrOk) << int(TForm::mrNone) << int(TForm::mrCancel) << closed;
    // Hiding is not closing for Qt, yet the run must end here too, or showModal() would wait on a
    // form nobody can see.
    QTest::newRow("hidden under the run means Cancel")
        << Ending::Hide << int(TForm::mrOk) << int(TForm::mrNone) << int(TForm::mrCancel) << closed;
    // Here close() follows the click within the same callback. It must neither turn OK into Cancel
    // nor run the close handler a second time.
    QTest::newRow("close after the outcome keeps it")
        << Ending::ClickThenClose << int(TForm::mrOk) << int(TForm::mrNone) << int(TForm::mrOk) << clicked;
    QTest::newRow("outcome set by the show handler")
        << Ending::ShowHandler << int(TForm::mrOk) << int(TForm::mrNone) << int(TForm::mrOk) << closed;
}

void FormTest::modalRunReturnsItsOutcome()
{
    QFETCH(Ending, ending);
    QFETCH(int, buttonOutcome);
    QFETCH(int, presetOutcome);
    QFETCH(int, outcome);
    QFETCH(QStringList, events);

    FormFixture fixture;
    TForm &form = fixture.form;
    fixture.buttonOutcome = buttonOutcome;
    form.setModalResult(presetOutcome);
    if (ending == Ending::ShowHandler) {
        // This replaces the fixture's show handler, so it has to log "show" itself.
        form.setOnShow([&] {
            fixture.events << QStringLiteral("show");
            form.setModalResult(buttonOutcome);
        });
    }
    bool modalDuringTheRun = false;

    const int result = fixture.runModal([&] {
        // Sampled inside the run, because all three conditions are expected to be false again once
        // showModal() has returned.
        modalDuringTheRun = form.isVisible() && form.isInModalRun() && QApplication::activeModalWidget() == &form;
        // Declared ahead of the switch because C++ does not allow a jump to a later case past an
        // initialised variable.
        QCloseEvent closeEvent;
        switch (ending) {
        case Ending::ClickButton:
            QTest::mouseClick(fixture.okButton, Qt::LeftButton);
            break;
        case Ending::Close:
            form.close();
            break;
        case Ending::CloseEvent:
            // Delivers the event straight to the form without going through QWidget::close(), so
            // the form's own handling of the event has to end the run.
            QApplication::sendEvent(&form, &closeEvent);
            break;
        case Ending::Hide:
            form.hide();
            break;
        case Ending::ClickThenClose:
            QTest::mouseClick(fixture.okButton, Qt::LeftButton);
            form.close();
            break;
        case Ending::ShowHandler:
            break;
        }
    });

    QCOMPARE(result, outcome);
    QCOMPARE(form.modalResult(), outcome);
    QCOMPARE(fixture.events, events);
    // With the outcome already set by the show handler, the run must end without the queued
    // callback ever finding the form visible and modal. In the other rows the sample must be true.
    QCOMPARE(modalDuringTheRun, ending != Ending::ShowHandler);
    QVERIFY(!form.isVisible());
    QVERIFY(!form.isInModalRun());
    // The form can be kept and shown modelessly later, so the modality of the run must not stick
    // to it.
    QCOMPARE(form.windowModality(), Qt::NonModal);
    QVERIFY(!QApplication::activeModalWidget());
}

void FormTest::modelessOutcomeClosesNothing_data()
{
    QTest::addColumn<int>("buttonOutcome");

    QTest::newRow("OK") << int(TForm::mrOk);
    QTest::newRow("Cancel") << int(TForm::mrCancel);
}

void FormTest::modelessOutcomeClosesNothing()
{
    QFETCH(int, buttonOutcome);

    FormFixture fixture;
    TForm &form = fixture.form;
    fixture.buttonOutcome = buttonOutcome;
    form.showModeless();
    QVERIFY(form.isVisible());
    QVERIFY(!form.isInModalRun());
    QCOMPARE(form.windowModality(), Qt::NonModal);

    QTest::mouseClick(fixture.okButton, Qt::LeftButton);
    // Gives a close that was merely queued by the click the chance to happen before the form is
    // checked to be still visible.
    QCoreApplication::processEvents();
    QCOMPARE(form.modalResult(), buttonOutcome);
    QVERIFY(form.isVisible());
    QCOMPARE(fixture.events, (QStringList{"show", "clicked"}));

    // The close handler runs for this explicit close, and not for the outcome set earlier.
    QVERIFY(form.close());
    QCOMPARE(fixture.events, (QStringList{"show", "clicked", "close"}));
    QVERIFY(!form.isVisible());
}

void FormTest::showHandlerRunsWhenTheFormBecomesVisible_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("shows");

    QTest::newRow("modeless") << QStringList{"modeless"} << 1;
    QTest::newRow("modeless while visible") << QStringList{"modeless", "modeless"} << 1;
    QTest::newRow("modeless after hiding") << QStringList{"modeless", "hide", "modeless"} << 2;
    QTest::newRow("modeless after closing") << QStringList{"modeless", "close", "modeless"} << 2;
    // Qt hides a visible window when its flags change, so it has to be shown again. That must not
    // count as a new show for the handler: the sum stays 1.
    QTest::newRow("stay on top while visible") << QStringList{"modeless", "stayOnTop", "modeless"} << 1;
    QTest::newRow("modal twice") << QStringList{"modal", "modal"} << 2;
    // One show for the modal run and one for the first modeless call. The last call finds the form
    // visible already and adds none.
    QTest::newRow("modeless after modal") << QStringList{"modal", "modeless", "modeless"} << 2;
}

void FormTest::showHandlerRunsWhenTheFormBecomesVisible()
{
    QFETCH(QStringList, steps);
    QFETCH(int, shows);

    FormFixture fixture;
    TForm &form = fixture.form;
    for (const QString &step : steps) {
        if (step == QLatin1String("modeless"))
            form.showModeless();
        else if (step == QLatin1String("hide"))
            form.hide();
        else if (step == QLatin1String("close"))
            form.close();
        else if (step == QLatin1String("stayOnTop"))
            form.setStayOnTop(true);
        else if (step == QLatin1String("modal"))
            QCOMPARE(fixture.runModal([&] { QTest::mouseClick(fixture.okButton, Qt::LeftButton); }), int(TForm::mrOk));
    }

    // Only the "show" entries are counted, because the steps also log clicks and closes in
    // differing numbers.
    QCOMPARE(fixture.events.count(QStringLiteral("show")), shows);
}

void FormTest::focusChangeToldOnceHoweverOftenShown_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("shows");

    // One show gives the normal case. If each show left one more link behind, the rows with 2 and
    // 12 shows would see more than one notification for a single change of focus.
    for (const int shows : {1, 2, 12}) {
        QTest::addRow("closed, %d shows", shows) << QStringLiteral("close") << shows;
        QTest::addRow("hidden, %d shows", shows) << QStringLiteral("hide") << shows;
        QTest::addRow("modal, %d shows", shows) << QStringLiteral("modal") << shows;
    }
}

// A kept form shown again and again tells the application, and through it
// the input method, of a change of its focus widget once, as at its first show.
void FormTest::focusChangeToldOnceHoweverOftenShown()
{
    QFETCH(QString, ending);
    QFETCH(int, shows);

    FormFixture fixture;
    TForm &form = fixture.form;
    for (int show = 1; show <= shows; ++show) {
        if (ending == QLatin1String("modal")) {
            QCOMPARE(fixture.runModal([&] { QTest::mouseClick(fixture.okButton, Qt::LeftButton); }), int(TForm::mrOk));
            // A modal run leaves the form hidden, and the focus check needs it open. Each round of
            // this row therefore shows the form twice, once modally and once modelessly.
            form.showModeless();
        } else {
            form.showModeless();
        }
        // The application's focus object follows the active window only, so the focus changes
        // below would go unnoticed before activation.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The last show stays open for the check. With 2 shows the form is closed or hidden once,
        // after the first.
        if (show == shows)
            break;
        if (ending == QLatin1String("close"))
            form.close();
        else
            form.hide();
        // Lets events still pending from the hiding be delivered before the form is shown again.
        QCoreApplication::processEvents();
    }
    // Done before the spy exists, so the starting point is known and the spy sees just the one
    // move from the button to the line edit.
    fixture.okButton->setFocus();
    QSignalSpy told(qGuiApp, &QGuiApplication::focusObjectChanged);
    fixture.edit->setFocus();
    QCOMPARE(told.count(), 1);
    // The signal carries the object that now has the focus, so this also rules out a notification
    // for a wrong widget.
    QCOMPARE(told.first().first().value<QObject *>(), fixture.edit);
    form.close();
}

// What the mend of the focus object links relinks through: the slot of
// QGuiApplication's that Qt links every focus window to, on the Qt versions
// it mends. Without it a kept form gathers links again.
void FormTest::focusObjectLinkSlotIsThere()
{
    if (!focusObjectLinkMended)
        QSKIP("A Qt later than the ones keepOneFocusObjectLink mends: focusChangeToldOnceHoweverOftenShown tells whether it "
              "needs it");
    // indexOfSlot() searches the base classes too, so the slot of QGuiApplication is found through
    // the QApplication object. It returns -1 when there is no such slot.
    QVERIFY2(qApp->metaObject()->indexOfSlot(focusObjectLinkSlot) >= 0,
             qPrintable(QStringLiteral("Qt %1 has no QGuiApplication::%2, which keepOneFocusObjectLink relinks a "
                                       "kept window's focus object through: the mend does nothing on this Qt")
                            .arg(QString::fromLatin1(qVersion()), QString::fromLatin1(focusObjectLinkSlot))));
}

void FormTest::showModalOnAVisibleForm_data()
{
    QTest::addColumn<bool>("duringItsOwnRun");

    QTest::newRow("shown modelessly") << false;
    QTest::newRow("during its own modal run") << true;
}

void FormTest::showModalOnAVisibleForm()
{
    QFETCH(bool, duringItsOwnRun);

    FormFixture fixture;
    TForm &form = fixture.form;
    QString message;
    bool modalAfterTheFailure = false;
    // Records the refusal and then whether the form is in a modal run. If showModal() did not
    // throw, the message would stay null and the comparison below would fail.
    const auto tryModal = [&] {
        message = failureOf<EInvalidOperation>([&] { form.showModal(); });
        modalAfterTheFailure = form.isInModalRun();
    };

    if (duringItsOwnRun) {
        // The refused inner call must leave the outer run as it was: the click afterwards still
        // ends it with OK.
        QCOMPARE(fixture.runModal([&] {
            tryModal();
            QTest::mouseClick(fixture.okButton, Qt::LeftButton);
        }),
                 int(TForm::mrOk));
    } else {
        form.showModeless();
        tryModal();
        QVERIFY(form.isVisible());
        QCOMPARE(form.windowModality(), Qt::NonModal);
        form.close();
    }

    QCOMPARE(message, QStringLiteral("Cannot make a visible window modal"));
    // The refused call may neither start a run on the modeless form nor end the one that is under
    // way, so the expected value equals the row's flag.
    QCOMPARE(modalAfterTheFailure, duringItsOwnRun);
    QCOMPARE(fixture.events, duringItsOwnRun ? (QStringList{"show", "clicked", "close"}) : (QStringList{"show", "close"}));
}

void FormTest::failingShowHandler_data()
{
    QTest::addColumn<bool>("modal");

    QTest::newRow("modal") << true;
    QTest::newRow("modeless") << false;
}

void FormTest::failingShowHandler()
{
    QFETCH(bool, modal);

    FormFixture fixture;
    TForm &form = fixture.form;
    // Replaces the logging show handler of the fixture. An empty event list at the end therefore
    // means that the close handler did not run for a form that never got shown.
    form.setOnShow([] { throw Exception(QStringLiteral("No placement: settings store unavailable")); });
    // The failure must take one path only, to the caller of the show. The application's error
    // handler is watched here to make sure it hears nothing.
    const ReportedErrors reported;

    const QString message = failureOf([&] {
        if (modal)
            fixture.runModal([] {});
        else
            form.showModeless();
    });

    QCOMPARE(message, QStringLiteral("No placement: settings store unavailable"));
    QVERIFY(reported.messages.isEmpty());
    // The form must be back in its state from before the call, hidden and not modal, so that a
    // caller can try again.
    QVERIFY(!form.isVisible());
    QVERIFY(!form.isInModalRun());
    QCOMPARE(form.windowModality(), Qt::NonModal);
    QVERIFY(fixture.events.isEmpty());
}

void FormTest::failingCloseHandler_data()
{
    QTest::addColumn<bool>("modal");

    QTest::newRow("modal: to the caller") << true;
    QTest::newRow("modeless: to the error handler") << false;
}

void FormTest::failingCloseHandler()
{
    QFETCH(bool, modal);

    FormFixture fixture;
    TForm &form = fixture.form;
    const QString failure = QStringLiteral("Cannot save the placement");
    form.setOnClose([&] {
        fixture.events << QStringLiteral("close");
        throw Exception(failure);
    });
    ReportedErrors reported;

    QString message;
    if (modal) {
        // The form is closed inside the event loop, while the exception is expected from
        // runModal(), which is where the caller of showModal() can catch it. Nothing may be
        // reported in addition.
        message = failureOf([&] { fixture.runModal([&] { form.close(); }); });
        QVERIFY(!form.isVisible());
        QVERIFY(!form.isInModalRun());
    } else {
        form.showModeless();
        ReportedErrors::expect(failure);
        // No caller waits for a modeless form's outcome, so close() must return normally and leave
        // the message null, while the error handler receives the failure.
        message = failureOf([&] { form.close(); });
    }

    QCOMPARE(message, modal ? failure : QString());
    QCOMPARE(reported.messages, modal ? QStringList() : QStringList{failure});
    // The handler must run once only, even though it failed.
    QCOMPARE(fixture.events, (QStringList{"show", "close"}));
    // Whether a modeless form stays visible after its close handler failed is not tested. Hiding
    // it here leaves the same state in both rows.
    form.hide();
}

void FormTest::failingCreateHandlerIsReported()
{
    ReportedErrors reported;
    const QString failure = QStringLiteral("Varn.BaseInfo is not registered");
    ReportedErrors::expect(failure);

    // The handler throws while the constructor is still running. An exception that got out would
    // mean no form at all, so it has to be reported instead.
    const CreatedForm form([&] { throw Exception(failure); });

    QVERIFY(form.createdThrough);
    QCOMPARE(reported.messages, QStringList{failure});
}

void FormTest::keyPreview_data()
{
    QTest::addColumn<bool>("preview");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("childAccepts");
    QTest::addColumn<bool>("handlerFails");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("child accepts") << true << "child" << true << false << QStringList{"form", "child"};
    // The container ignores the key as well, so it travels on up to the form. "form" must still
    // appear only once, ahead of the child: the preview may not repeat as the key climbs.
    QTest::newRow("child ignores, the key propagates")
        << true << "child" << false << false << QStringList{"form", "child", "container"};
    // The form is both previewer and receiver here, and its handler must not run twice.
    QTest::newRow("sent to the form itself") << true << "form" << true << false << QStringList{"form"};
    QTest::newRow("key preview off") << false << "child" << false << false << QStringList{"child", "container"};
    // Key preview covers the form's own widgets only, although its filter sees the events of the
    // whole application.
    QTest::newRow("another window's key") << true << "other" << true << false << QStringList{"other"};
    // A failing handler is reported, and the key goes on to the child as if the handler had
    // returned normally.
    QTest::newRow("failing handler, the key still arrives") << true << "child" << true << true << QStringList{"form", "child"};
}

void FormTest::keyPreview()
{
    QFETCH(bool, preview);
    QFETCH(QString, target);
    QFETCH(bool, childAccepts);
    QFETCH(bool, handlerFails);
    QFETCH(QStringList, log);

    QStringList keys;
    TForm form;
    form.setGeometry(100, 100, 300, 200);
    auto *container = new KeyRecorder(QStringLiteral("container"), keys, &form);
    container->setGeometry(10, 10, 200, 150);
    // Ignoring keys makes the container pass them on to the form, which is what would expose a
    // second preview of the same key.
    container->acceptsKeys = false;
    auto *child = new KeyRecorder(QStringLiteral("child"), keys, container);
    child->setGeometry(10, 10, 100, 30);
    child->acceptsKeys = childAccepts;
    QWidget otherWindow;
    auto *other = new KeyRecorder(QStringLiteral("other"), keys, &otherWindow);
    form.setKeyPreview(preview);
    QCOMPARE(form.keyPreview(), preview);
    form.setOnKeyDown([&](int key, Qt::KeyboardModifiers modifiers) {
        // QTest presses Shift as a key of its own before the A, and the preview sees that press
        // too.
        if (key != Qt::Key_A)
            return;
        // A failed comparison returns from this lambda only, not from the test. "form" is then
        // missing from the log as well.
        QCOMPARE(modifiers, Qt::ShiftModifier);
        keys << QStringLiteral("form");
        if (handlerFails)
            throw Exception(QStringLiteral("The key handler failed"));
    });
    ReportedErrors reported;
    if (handlerFails)
        ReportedErrors::expect(QStringLiteral("The key handler failed"));
    form.showModeless();
    otherWindow.show();
    child->setFocus();

    // The casts give both branches of the conditional the common type QWidget, which the compiler
    // would not find between TForm and KeyRecorder.
    QWidget *receiver = target == QLatin1String("form")    ? static_cast<QWidget *>(&form)
                        : target == QLatin1String("other") ? static_cast<QWidget *>(other)
                                                           : child;
    // The receiver is named directly, so in the "other" row the key goes to the other window
    // although the child was given the focus in the form.
    QTest::keyClick(receiver, Qt::Key_A, Qt::ShiftModifier);

    QCOMPARE(keys, log);
    QCOMPARE(reported.messages, handlerFails ? QStringList{"The key handler failed"} : QStringList());
    form.close();
}

void FormTest::keyPreviewReachesOnlyAVisibleForm_data()
{
    QTest::addColumn<FormState>("state");
    QTest::addColumn<bool>("filters");

    // The second column tells whether events of an unrelated host window may pass through the
    // form's filter in that state.
    QTest::newRow("never shown") << FormState::NeverShown << false;
    QTest::newRow("shown") << FormState::Shown << true;
    QTest::newRow("shown, then hidden") << FormState::Hidden << false;
    QTest::newRow("after a modal run") << FormState::AfterModalRun << false;
    QTest::newRow("shown, key preview turned off") << FormState::PreviewTurnedOff << false;
    QTest::newRow("stay-on-top set while hidden") << FormState::StayOnTopWhileHidden << false;
}

// The host's events pass through the form's filter only while it is shown,
// and there every key still reaches its receiver exactly once.
void FormTest::keyPreviewReachesOnlyAVisibleForm()
{
    QFETCH(FormState, state);
    QFETCH(bool, filters);

    CountingForm form;
    form.setGeometry(100, 100, 300, 200);
    QStringList keys;
    auto *child = new KeyRecorder(QStringLiteral("child"), keys, &form);
    child->setGeometry(10, 10, 100, 30);
    form.setOnKeyDown([&](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_A)
            keys << QStringLiteral("form");
    });
    // Turned on while the form is still hidden. In the "never shown" row this alone must not put
    // the filter into the event path.
    form.setKeyPreview(true);
    QWidget host;
    auto *hostEdit = new QLineEdit(&host);
    host.show();

    switch (state) {
    case FormState::NeverShown:
        break;
    case FormState::Shown:
        form.showModeless();
        break;
    case FormState::Hidden:
        form.showModeless();
        form.hide();
        break;
    case FormState::AfterModalRun:
        // Queued before the blocking call. It sets the outcome inside the run, so showModal()
        // returns with the form hidden and key preview still on.
        QTimer::singleShot(0, &form, [&] { form.setModalResult(TForm::mrOk); });
        QCOMPARE(form.showModal(), int(TForm::mrOk));
        break;
    case FormState::PreviewTurnedOff:
        form.showModeless();
        form.setKeyPreview(false);
        break;
    case FormState::StayOnTopWhileHidden:
        // Changing the style must neither show the hidden form nor start its filtering.
        form.setStayOnTop(true);
        break;
    }
    // Showing and hiding may have sent events through the filter already. From here on the count
    // covers the input to the host's line edit.
    form.filtered = 0;
    QTest::keyClick(hostEdit, Qt::Key_B);
    QTest::mouseClick(hostEdit, Qt::LeftButton);
    // A single "b" shows that the key was neither swallowed nor delivered twice on its way past
    // the form.
    QCOMPARE(hostEdit->text(), QStringLiteral("b"));
    QCOMPARE(form.filtered > 0, filters);

    // What follows needs a visible form, which leaves the states Shown and PreviewTurnedOff.
    if (!form.isVisible())
        return;
    child->setFocus();
    QTest::keyClick(child, Qt::Key_A, Qt::ShiftModifier);
    // With preview on, the form sees the key first and the child once after it. Turned off on a
    // visible form, only the child sees it.
    QCOMPARE(keys, state == FormState::Shown ? QStringList({"form", "child"}) : QStringList({"child"}));
}

// A form destroyed while shown leaves nothing in the host's event path.
void FormTest::keyPreviewOfADestroyedForm()
{
    auto form = std::make_unique<TForm>();
    form->setKeyPreview(true);
    form->showModeless();
    // The form is destroyed without being hidden or closed first, while its filter is in use. The
    // key sent to the host below must then arrive normally.
    form.reset();
    QWidget host;
    auto *hostEdit = new QLineEdit(&host);
    host.show();
    QTest::keyClick(hostEdit, Qt::Key_B);
    QCOMPARE(hostEdit->text(), QStringLiteral("b"));
}

void FormTest::escapeAndEnterDoNothingByThemselves_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("key");

    // Three receivers and three keys give nine rows, named like "Escape on the edit". The button
    // is included because in a dialog it could act as the default button.
    for (const char *target : {"edit", "button", "form"}) {
        for (const auto &[name, key] :
             {std::pair{"Escape", Qt::Key_Escape}, std::pair{"Enter", Qt::Key_Enter}, std::pair{"Return", Qt::Key_Return}})
            // Not addRow("%s on the %s"): GCC 12 at -O3 takes name for a possible
            // null there (-Wformat-overflow), a false positive.
            QTest::newRow(QByteArray(name).append(" on the ").append(target).constData())
                << QString::fromLatin1(target) << int(key);
    }
}

// No QDialog habits: Escape does not reject, Enter presses no default button.
void FormTest::escapeAndEnterDoNothingByThemselves()
{
    QFETCH(QString, target);
    QFETCH(int, key);

    FormFixture fixture;
    TForm &form = fixture.form;
    QWidget *receiver = target == QLatin1String("edit")     ? static_cast<QWidget *>(fixture.edit)
                        : target == QLatin1String("button") ? static_cast<QWidget *>(fixture.okButton)
                                                            : &form;
    bool runningAfterTheKey = false;

    const int result = fixture.runModal([&] {
        receiver->setFocus();
        QTest::keyClick(receiver, Qt::Key(key));
        // Sampled before the safety net of runModal() ends the run, so it shows the state the key
        // alone left behind.
        runningAfterTheKey = form.isVisible() && form.isInModalRun() && form.modalResult() == TForm::mrNone;
    });

    QVERIFY(runningAfterTheKey);
    // 99 comes back only if nothing else has set an outcome, so the key neither rejected nor
    // accepted the form.
    QCOMPARE(result, endedByTheTest);
    // There is no "clicked", so Enter and Return did not press the button even when it had the
    // focus.
    QCOMPARE(fixture.events, (QStringList{"show", "close"}));
}

void FormTest::stayOnTop_data()
{
    QTest::addColumn<QString>("when");

    QTest::newRow("hidden") << "hidden";
    QTest::newRow("visible") << "visible";
    QTest::newRow("during a modal run") << "modal";
}

void FormTest::stayOnTop()
{
    QFETCH(QString, when);

    FormFixture fixture;
    TForm &form = fixture.form;
    QVERIFY(!form.stayOnTop());
    // Closing a plug-in's form never decides that the host quits.
    QVERIFY(!form.testAttribute(Qt::WA_QuitOnClose));
    bool visibleAfter = false;
    bool stillModal = false;

    if (when == QLatin1String("modal")) {
        QCOMPARE(fixture.runModal([&] {
            // Qt hides a visible window when its flags change, and a form hidden under its run
            // counts as cancelled. The change must therefore get through without ending the run or
            // setting an outcome.
            form.setStayOnTop(true);
            visibleAfter = form.isVisible();
            // Must be read before the click, which sets the outcome that this expects to be still
            // missing.
            stillModal = form.isInModalRun() && form.modalResult() == TForm::mrNone && QApplication::activeModalWidget() == &form;
            QTest::mouseClick(fixture.okButton, Qt::LeftButton);
        }),
                 int(TForm::mrOk));
        QVERIFY(stillModal);
    } else {
        if (when == QLatin1String("visible"))
            form.showModeless();
        form.setStayOnTop(true);
        visibleAfter = form.isVisible();
    }

    // The setting keeps visibility as it was: a hidden form stays hidden, a visible one is visible
    // again afterwards.
    QCOMPARE(visibleAfter, when != QLatin1String("hidden"));
    QVERIFY(form.stayOnTop());
    QVERIFY(form.isWindow());
    // Checked again because changing the style must not bring back the attribute that the form had
    // off from the start.
    QVERIFY(!form.testAttribute(Qt::WA_QuitOnClose));
    // It survives hiding and showing again, and a modal run.
    form.hide();
    form.showModeless();
    QVERIFY(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    form.hide();
    QCOMPARE(fixture.runModal([&] { QTest::mouseClick(fixture.okButton, Qt::LeftButton); }), int(TForm::mrOk));
    QVERIFY(form.stayOnTop());
    // The two shows just above count in every row. The visible and the modal row add their first
    // one, which makes 3, and the re-showing that a style change needs adds none.
    QCOMPARE(fixture.events.count(QStringLiteral("show")), when == QLatin1String("hidden") ? 2 : 3);

    // The form is hidden by now, since the modal run has ended, so this covers switching the style
    // off without a visible window.
    form.setStayOnTop(false);
    QVERIFY(!form.stayOnTop());
}

QTEST_MAIN(FormTest)

#include "tst_form.moc"
