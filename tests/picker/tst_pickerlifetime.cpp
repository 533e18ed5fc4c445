// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The rules of the picker's life, on a lifetime of the test's own with plain
// forms for pickers and a hold that records what it is asked: every stage a
// picker goes through (Live, Ending, Going), who destroys it and when, and
// when the hold is taken and given back.
#include "PickerLifetime.h"

#include "TForm.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using varn::picker::PickerLifetime;
using varn::platform::TForm;
using Frame = PickerLifetime::Frame;
using Stage = PickerLifetime::Stage;

namespace {

class RecordingHold : public PickerLifetime::Hold
{
public:
    void take() override { ++taken; }
    void adopt(TForm *) override { ++adopted; }
    void give() override { ++given; }

    int taken = 0;
    int adopted = 0;
    int given = 0;
};

// A picker whose destruction calls out, as the release of its services
// may: onDestruction runs after it told the lifetime, with the stage it
// was in then.
class Picker : public TForm
{
public:
    explicit Picker(PickerLifetime &lifetime)
        : m_lifetime(lifetime)
    {
    }
    ~Picker() override
    {
        m_lifetime.destructionBegins(this);
        ++destructions;
        stageWhileGoing = m_lifetime.stageOf(this);
        if (onDestruction)
            onDestruction(this);
    }

    static inline int destructions = 0;
    static inline std::optional<Stage> stageWhileGoing;
    std::function<void(Picker *)> onDestruction;

private:
    PickerLifetime &m_lifetime;
};

} // namespace

Q_DECLARE_METATYPE(Frame)

class TestPickerLifetime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void makesOnePickerAndKeepsIt();
    void endsAnUnusedPickerAtOnce();
    void endsAUsedPickerWithTheOutermostUse_data();
    void endsAUsedPickerWithTheOutermostUse();
    void aPickerLeftToTheEventLoopGoesAtTheNextCall();
    void anEndingModalRunEndsAsCancel();
    void aGoingPickerIsNeverDestroyedAgain_data();
    void aGoingPickerIsNeverDestroyedAgain();
    void aPickerMadeWhileMakingOneIsThePicker();
    void theHoldGoesBackWhenNoPickerIsLeft();
    void theApplicationEndsThePickersAndKeepsTheHold();

private:
    Picker *make();

    RecordingHold hold;
    std::unique_ptr<PickerLifetime> lifetime;
};

void TestPickerLifetime::init()
{
    hold = RecordingHold();
    lifetime = std::make_unique<PickerLifetime>(hold);
    Picker::destructions = 0;
    Picker::stageWhileGoing.reset();
}

void TestPickerLifetime::cleanup()
{
    lifetime->endAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!lifetime->holding());
    lifetime.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

Picker *TestPickerLifetime::make()
{
    return static_cast<Picker *>(lifetime->picker([this] { return new Picker(*lifetime); }));
}

void TestPickerLifetime::makesOnePickerAndKeepsIt()
{
    QVERIFY(!lifetime->holding());
    Picker *picker = make();
    QVERIFY(picker);
    QCOMPARE(lifetime->stageOf(picker), Stage::Live);
    QVERIFY(lifetime->holding());
    QCOMPARE(hold.taken, 1);
    QCOMPARE(hold.adopted, 1);
    QCOMPARE(lifetime->picker([] { return nullptr; }), picker);
    QCOMPARE(hold.adopted, 1);
    // A form it did not make is none of its business.
    TForm stranger;
    QVERIFY(!lifetime->stageOf(&stranger));
    const PickerLifetime::Use use(*lifetime, &stranger, Frame::EntryPoint);
    QVERIFY(!use.pickerEnding());
}

void TestPickerLifetime::endsAnUnusedPickerAtOnce()
{
    Picker *picker = make();
    lifetime->end(picker);
    QCOMPARE(Picker::destructions, 1);
    QCOMPARE(Picker::stageWhileGoing, Stage::Going);
    QVERIFY(!lifetime->stageOf(picker));
    // No longer the one: the next show makes another.
    QVERIFY(make());
    QCOMPARE(hold.adopted, 2);
}

void TestPickerLifetime::endsAUsedPickerWithTheOutermostUse_data()
{
    QTest::addColumn<Frame>("outermost");
    QTest::newRow("an exported function, at once") << Frame::EntryPoint;
    QTest::newRow("an event handler, through the event loop") << Frame::EventHandler;
}

void TestPickerLifetime::endsAUsedPickerWithTheOutermostUse()
{
    QFETCH(Frame, outermost);

    Picker *picker = make();
    const QPointer<Picker> alive(picker);
    {
        const PickerLifetime::Use outer(*lifetime, picker, outermost);
        {
            const PickerLifetime::Use inner(*lifetime, picker, Frame::EventHandler);
            QVERIFY(!inner.pickerEnding());
            lifetime->end(picker);
            QCOMPARE(lifetime->stageOf(picker), Stage::Ending);
            QVERIFY(inner.pickerEnding());
            QVERIFY(outer.pickerEnding());
        }
        QVERIFY(alive);
        // Asked again, it is still ending, not destroyed under its frames.
        lifetime->end(picker);
        QVERIFY(alive);
    }
    if (outermost == Frame::EntryPoint) {
        QVERIFY(!alive);
    } else {
        QVERIFY(alive);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
    }
    QCOMPARE(Picker::destructions, 1);
    QCOMPARE(Picker::stageWhileGoing, Stage::Going);
}

void TestPickerLifetime::aPickerLeftToTheEventLoopGoesAtTheNextCall()
{
    Picker *first = make();
    const QPointer<Picker> alive(first);
    {
        const PickerLifetime::Use handler(*lifetime, first, Frame::EventHandler);
        lifetime->end(first);
    }
    QVERIFY(alive);
    Picker *second = make();
    QVERIFY(!alive);
    QCOMPARE(hold.adopted, 2);
    QCOMPARE(lifetime->stageOf(second), Stage::Live);
}

void TestPickerLifetime::anEndingModalRunEndsAsCancel()
{
    Picker *picker = make();
    const QPointer<Picker> alive(picker);
    int outcome = TForm::mrNone;
    {
        const PickerLifetime::Use use(*lifetime, picker, Frame::EntryPoint);
        QTimer::singleShot(0, picker, [this, picker] { lifetime->end(picker); });
        outcome = picker->showModal();
        QVERIFY(alive);
    }
    QCOMPARE(outcome, int(TForm::mrCancel));
    QVERIFY(!alive);
}

void TestPickerLifetime::aGoingPickerIsNeverDestroyedAgain_data()
{
    QTest::addColumn<bool>("usedWhenEnded");
    QTest::addColumn<QString>("callOut");

    for (const bool used : {false, true}) {
        const char *when = used ? "ended while used" : "ended unused";
        QTest::addRow("%s, its destruction uses it", when) << used << QStringLiteral("use");
        QTest::addRow("%s, its destruction ends it", when) << used << QStringLiteral("end");
        QTest::addRow("%s, its destruction ends all", when) << used << QStringLiteral("end all");
    }
}

// A destruction that calls out meets a picker that is going: whatever it
// does with the picker, nothing destroys it a second time.
void TestPickerLifetime::aGoingPickerIsNeverDestroyedAgain()
{
    QFETCH(bool, usedWhenEnded);
    QFETCH(QString, callOut);

    Picker *picker = make();
    std::optional<Stage> stageInCallOut;
    picker->onDestruction = [&](Picker *going) {
        stageInCallOut = lifetime->stageOf(going);
        if (callOut == QLatin1String("use")) {
            const PickerLifetime::Use use(*lifetime, going, Frame::EntryPoint);
            QVERIFY(use.pickerEnding());
        } else if (callOut == QLatin1String("end")) {
            lifetime->end(going);
        } else {
            lifetime->endAll();
        }
    };
    if (usedWhenEnded) {
        const PickerLifetime::Use use(*lifetime, picker, Frame::EntryPoint);
        lifetime->end(picker);
        QCOMPARE(lifetime->stageOf(picker), Stage::Ending);
        QCOMPARE(Picker::destructions, 0);
    } else {
        lifetime->end(picker);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(Picker::destructions, 1);
    QCOMPARE(stageInCallOut, Stage::Going);
    QVERIFY(!lifetime->stageOf(picker));
}

void TestPickerLifetime::aPickerMadeWhileMakingOneIsThePicker()
{
    Picker *inner = nullptr;
    TForm *answer = lifetime->picker([&] {
        // The making calls out, and the call shows the picker meanwhile.
        inner = make();
        return new Picker(*lifetime);
    });
    QVERIFY(inner);
    QCOMPARE(answer, inner);
    QCOMPARE(Picker::destructions, 1);
    QCOMPARE(make(), inner);
}

void TestPickerLifetime::theHoldGoesBackWhenNoPickerIsLeft()
{
    // Nothing was taken, nothing is given.
    lifetime->endAll();
    QCOMPARE(hold.given, 0);

    Picker *picker = make();
    const QPointer<Picker> alive(picker);
    {
        const PickerLifetime::Use use(*lifetime, picker, Frame::EntryPoint);
        lifetime->endAll();
        // Still used: ending, and the hold kept.
        QVERIFY(alive);
        QVERIFY(lifetime->holding());
        QCOMPARE(hold.given, 0);
    }
    QVERIFY(!alive);
    // Only a call of the host's gives it back.
    QVERIFY(lifetime->holding());
    lifetime->endAll();
    QVERIFY(!lifetime->holding());
    QCOMPARE(hold.given, 1);
    lifetime->endAll();
    QCOMPARE(hold.given, 1);
}

void TestPickerLifetime::theApplicationEndsThePickersAndKeepsTheHold()
{
    Picker *used = make();
    const QPointer<Picker> usedAlive(used);
    {
        const PickerLifetime::Use handler(*lifetime, used, Frame::EventHandler);
        lifetime->end(used);
    }
    Picker *current = make();
    const QPointer<Picker> currentAlive(current);
    lifetime->applicationEnds();
    QVERIFY(!usedAlive);
    QVERIFY(!currentAlive);
    QVERIFY(lifetime->holding());
    QCOMPARE(hold.given, 0);
}

QTEST_MAIN(TestPickerLifetime)
#include "tst_pickerlifetime.moc"
