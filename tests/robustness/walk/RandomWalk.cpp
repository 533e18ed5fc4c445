// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT
#include "RandomWalk.h"

#include "ItemsPacket.h"
#include "ListProbe.h"
#include "RecordingControl.h"

#include <QTest>
#include <QToolTip>

#include <functional>
#include <stdexcept>

namespace walk {

namespace {

// Plays one seeded sequence of operations on a real library host and on a model of its contract,
// and stops at the first step where the two part. run() clears the shared recording control and
// loops over step(), which picks one operation by weight. Operations that enter the library run on
// the host first, then on the model with the inputs the host recorded, and end in compare().
// Operations that only change the surroundings return an empty string at once, and their effect
// shows in a later comparison. An empty string means agreement throughout, and a report travels up
// unchanged and ends the walk.
template<typename T>
QString joined(const QList<T> &values)
{
    // Going through QVariant makes ticks readable: a list of true and false becomes "true,false".
    QStringList texts;
    for (const T &value : values)
        texts.append(QVariant(value).toString());
    return texts.join(QLatin1Char(','));
}

// Where two lists part, for a report.
QString difference(const QString &what, const QStringList &seen, const QStringList &expected)
{
    qsizetype i = 0;
    while (i < seen.size() && i < expected.size() && seen.at(i) == expected.at(i))
        ++i;
    // Both excerpts go in through one arg() call, so a percent sign and digit inside the first is
    // not taken as the place of the second.
    return QStringLiteral("%1 differs from line %2 on: seen [%3], the contract says [%4]")
        .arg(what)
        .arg(i + 1)
        .arg(seen.mid(i, 3).join(QStringLiteral(" | ")), expected.mid(i, 3).join(QStringLiteral(" | ")));
}

} // namespace

// The host and the journal are held by reference and must outlive the walk. The seed is kept
// besides feeding the draws, because the journal and the summary name it.
RandomWalk::RandomWalk(quint64 seed, int steps, WalkHost &host, WalkJournal &journal, QSize minimumSize, QRect workArea)
    : m_draws(seed)
    , m_seed(seed)
    , m_steps(steps)
    , m_host(host)
    , m_journal(journal)
    , m_model(minimumSize, workArea, QStringLiteral(VARN_RECORDING_PROVIDER_FILE))
{
}

QString RandomWalk::run()
{
    // The recording control is reached through a global accessor, so faults, stored values and
    // rows left by an earlier walk have to go before the first step.
    recordingControl()->reset();
    recordingControl()->setPacket(itemsPacket({}));
    // compare() checks the field after every library operation, so text left from an earlier walk
    // would count as a disagreement.
    m_host.field().setText(QString());
    m_journal.start(m_seed, m_steps);
    // The counter is a member because the operations journal under it. After a full loop it stands
    // one past the last step, so with 10 steps the operations of finish() are journalled as step
    // 11.
    for (m_step = 1; m_step <= m_steps; ++m_step) {
        // Taken before the step, so a report describes the model as the step found it, not as it
        // was left.
        m_journal.setWorld(m_model.describeWorld());
        const QString failure = step();
        if (!failure.isEmpty())
            return failure;
        // A failed Qt Test check in a helper only returns from that helper, so the flag has to be
        // polled to stop the walk here.
        if (QTest::currentTestFailed())
            return m_journal.report(m_step, QStringLiteral("Qt Test failed the step (its message is above)"));
    }
    const QString failure = finish();
    // Printed whether or not finish() found a disagreement, but not when a step did, since that
    // returns earlier.
    qInfo("seed %llu: %d shows (%d failed), %d frees, %d inputs, %d nested calls, %d unloads (%d with the library "
          "in use), %d faults armed",
          m_seed, m_tally.shows, m_tally.failedShows, m_tally.frees, m_tally.inputs, m_tally.nestedCalls, m_tally.unloads,
          m_tally.unloadsInUse, m_tally.faults);
    return failure;
}

QString RandomWalk::finish()
{
    QString failure;
    // The walk may have ended with the library unloaded, and free() needs one to call. Each later
    // stage runs only while no failure has been reported.
    if (!m_model.hostLoaded)
        failure = load();
    if (failure.isEmpty())
        failure = free();
    if (failure.isEmpty())
        failure = unload();
    // Runs after a failure too, since a tool tip belongs to the whole application and could stay
    // up beyond this walk.
    QToolTip::hideText();
    return failure;
}

QString RandomWalk::step()
{
    struct Choice
    {
        int weight;
        std::function<QString()> run;
    };
    // Only operations that are possible now enter the list. With the library loaded, no picker
    // visible, no faults and no re-entry armed, the weights add up to 28, of which show(1) has 10.
    QList<Choice> choices;
    const ModelDialog *picker = m_model.picker();
    if (m_model.hostLoaded) {
        choices.append({10, [this] { return show(1); }});
        choices.append({4, [this] { return show(0); }});
        // Draws a mode from 2 to 255, so neither of the two modes above, and still within quint8.
        choices.append({1, [this] { return show(quint8(2 + m_draws.below(254))); }});
        choices.append({3, [this] { return free(); }});
        choices.append({1, [this] { return unload(); }});
        // Frees and unloads within one step. The unload is skipped if the free already disagreed,
        // so that its report is the one returned.
        choices.append({1, [this] {
                            const QString failure = free();
                            return failure.isEmpty() ? unload() : failure;
                        }});
    } else {
        choices.append({8, [this] { return load(); }});
    }
    // A picker can exist while hidden, so its visibility is asked for as well before the user acts
    // on it.
    if (picker && picker->visible)
        choices.append({6, [this] { return userInputs(1 + m_draws.below(5)); }});
    choices.append({2, [this] { return changeDatabase(); }});
    choices.append({2, [this] { return changePlacement(); }});
    // With faults armed, arming another weighs 1 and clearing them weighs 4, so faults tend to go
    // rather than pile up.
    choices.append({m_model.hasFaults() ? 1 : 2, [this] { return armFault(); }});
    if (m_model.hasFaults())
        choices.append({4, [this] { return clearFaults(); }});
    if (!m_model.promptReentryArmed())
        choices.append({1, [this] { return armPromptReentry(); }});
    choices.append({1, [this] { return changeDisplayStyle(); }});

    int total = 0;
    for (const Choice &choice : std::as_const(choices))
        total += choice.weight;
    // Walks the weights until the drawn number falls inside one. With the library loaded, 12
    // passes show(1) with weight 10, leaves 2, and lands in show(0) with weight 4. The lambdas
    // draw their arguments only when run, so operations not chosen use up no random numbers.
    int drawn = m_draws.below(total);
    for (const Choice &choice : std::as_const(choices)) {
        if (drawn < choice.weight)
            return choice.run();
        drawn -= choice.weight;
    }
    return {};
}

QString RandomWalk::load()
{
    m_journal.add(m_step, QStringLiteral("load the library"));
    m_host.begin();
    QString error;
    // A library that does not load ends the walk here, before the model is told of a load.
    if (!m_host.load(&error))
        return m_journal.report(m_step, QStringLiteral("the library did not load: ") + error);
    m_model.begin({});
    m_model.load();
    // The answer was settled above, so both flags are true, and the comparison is about the rest
    // of the state.
    return compare(QStringLiteral("the load"), true, true);
}

QString RandomWalk::unload()
{
    m_journal.add(m_step, QStringLiteral("unload the library"));
    m_host.begin();
    QString error;
    const bool unloaded = m_host.unload(&error);
    m_model.begin({});
    m_model.unload();
    ++m_tally.unloads;
    // Asked after the model's unload, so it counts the unloads after which the model still expects
    // the library to be mapped.
    m_tally.unloadsInUse += m_model.mapped() ? 1 : 0;
    return compare(QStringLiteral("the unload (") + error + QLatin1Char(')'), unloaded, true);
}

QString RandomWalk::show(quint8 mode)
{
    const QString fieldText = m_draws.fieldText(m_field.text, m_model.database);
    const QString instIdText = m_draws.instIdText();
    m_journal.add(m_step,
                  QStringLiteral("ShowVarnImeWindow(field \"%1\" ShowMode %2, \"%3\")").arg(fieldText).arg(mode).arg(instIdText));
    // Set before the host call, because drawModalInputs() reads the text while the pick is
    // running. The same object then goes to the model, and compare() takes its text as what the
    // contract says.
    m_field = {fieldText, mode};
    m_host.field().setText(fieldText);
    m_host.field().setShowMode(mode);
    m_host.begin();
    // Only mode 1 takes the callback that supplies the user's inputs during the call. Every other
    // mode goes through the plain show.
    const bool answer = mode == 1 ? m_host.pick(instIdText, [this] { drawModalInputs(); }) : m_host.show(instIdText);
    // The model can only follow after the host has returned, since the inputs made during the call
    // are known only then.
    m_model.begin(m_host.inputs());
    const bool expected = m_model.show(m_field, instIdText);
    ++m_tally.shows;
    // Counts the shows the model expects to fail, for instance under an armed fault. These are not
    // disagreements.
    m_tally.failedShows += expected ? 0 : 1;
    return compare(QStringLiteral("ShowVarnImeWindow"), answer, expected);
}

QString RandomWalk::free()
{
    m_journal.add(m_step, QStringLiteral("FreeVarnImeWindow"));
    m_host.begin();
    const bool answer = m_host.free();
    m_model.begin({});
    const bool expected = m_model.free();
    ++m_tally.frees;
    return compare(QStringLiteral("FreeVarnImeWindow"), answer, expected);
}

QString RandomWalk::userInputs(int count)
{
    m_journal.add(m_step, QStringLiteral("the user, on the picker on screen"));
    m_host.begin();
    for (int i = 0; i < count; ++i) {
        // The list is counted anew for each input, since the one before may have changed it. The
        // false argument keeps host calls out of the draw and lets the dialog's buttons in.
        const Input input = m_draws.input(listCount(), false, m_host.isLoaded(), m_field.text, m_model.database);
        m_journal.detail(input.describe());
        m_host.apply(input);
        if (input.kind == Input::CloseButton)
            break;
    }
    // The model is driven by what the host recorded, not by count, because the loop can end early.
    // It gets one userInput() call for each recorded input.
    const QList<RecordedInput> inputs = m_host.inputs();
    m_model.begin(inputs);
    for (qsizetype i = 0; i < inputs.size(); ++i)
        m_model.userInput();
    return compare(QStringLiteral("the input"), true, true);
}

void RandomWalk::drawModalInputs()
{
    // The walk's user works on the outer pick. Its run may never come (the
    // show failed first), and then this fires in a nested call's run, which
    // its own call ends.
    if (m_host.inNestedCall())
        return;
    // Passes 0 to 7 draw an ordinary input, replaced by an ending one on chance(15). From the
    // ninth pass on each input comes from ending(), so the run cannot go on with ordinary inputs
    // forever. If the input does not end the modal run, the loop draws again.
    for (int made = 0;; ++made) {
        Input input = m_draws.input(listCount(), true, m_host.isLoaded(), m_field.text, m_model.database);
        if (made >= 8 || m_draws.chance(15))
            input = m_draws.ending(m_host.isLoaded(), m_field.text, m_model.database);
        m_journal.detail(input.describe());
        m_host.apply(input);
        if (input.endsModalRun())
            return;
    }
}

// Gives 0 without a picker, which WalkDraws::input() accepts as a count.
int RandomWalk::listCount() const
{
    QWidget *dialog = WalkHost::picker();
    return dialog ? ListProbe::of(dialog).count() : 0;
}

QString RandomWalk::changeDatabase()
{
    const QStringList names = m_draws.names();
    // The journal gets the full number of rows but only the first six names, as a list can hold
    // over a hundred.
    m_journal.add(
        m_step,
        QStringLiteral("the database now answers %1 rows: %2").arg(names.size()).arg(names.mid(0, 6).join(QLatin1Char('|'))));
    // The model and the recording control must get the same names, or the next show would differ
    // without any fault in the library.
    m_model.database = names;
    recordingControl()->setPacket(itemsPacket(names));
    return {};
}

QString RandomWalk::changePlacement()
{
    // The key, 0 to 3, indexes the model's stored values and also selects the name through
    // placementKey(), so both must keep the same order. An invalid value stands for a key that is
    // not stored.
    const int key = m_draws.below(4);
    const QVariant value = m_draws.placementValue(key);
    m_journal.add(m_step, QStringLiteral("the store's %1 now %2")
                              .arg(placementKey(key), value.isValid() ? QStringLiteral("\"%1\"").arg(value.toString())
                                                                      : QStringLiteral("not stored")));
    m_model.stored[key] = value;
    recordingControl()->setIniValue(placementSection(), placementKey(key), value);
    return {};
}

QString RandomWalk::changeDisplayStyle()
{
    // The model is not told of the style, so the outcome it expects is the same under each one.
    const int style = m_draws.below(5);
    m_journal.add(m_step, QStringLiteral("display style %1").arg(style));
    recordingControl()->setDisplayStyle(style);
    return {};
}

QString RandomWalk::armFault()
{
    const auto member = Member(m_draws.below(memberCount));
    // The running number gives each fault its own text, so a message in a report can be traced to
    // the step that armed it.
    const QString message = QStringLiteral("注入的故障%1").arg(++m_tally.faults);
    // armPromptReentry() uses once() on Prompt, so a Prompt fault is always a lasting one and does
    // not compete with it.
    const bool oneShot = member != Member::Prompt && m_draws.chance(50);
    m_journal.add(m_step, QStringLiteral("%1 %2.%3 fails with \"%4\"")
                              .arg(oneShot ? QStringLiteral("the next") : QStringLiteral("from now on,"), progIdOf(member),
                                   nameOf(member), message));
    if (oneShot) {
        // The message is captured by value, because the function runs long after this one has
        // returned.
        recordingControl()->once(progIdOf(member), nameOf(member), [message] { throw std::runtime_error(message.toStdString()); });
        m_armedOneShots.append(member);
    } else {
        recordingControl()->fail(progIdOf(member), nameOf(member), message);
    }
    m_model.arm(member, message, oneShot);
    return {};
}

QString RandomWalk::clearFaults()
{
    m_journal.add(m_step, QStringLiteral("no member fails any more"));
    // An empty message lifts a lasting fault. Every member is covered, so no record of the lasting
    // ones is needed.
    for (int i = 0; i < memberCount; ++i)
        recordingControl()->fail(progIdOf(Member(i)), nameOf(Member(i)), QString());
    // One-shots that have not fired are withdrawn by an empty function. An armed Prompt re-entry
    // is not in this list and stays armed.
    for (const Member member : std::as_const(m_armedOneShots))
        recordingControl()->once(progIdOf(member), nameOf(member), {});
    m_armedOneShots.clear();
    m_model.clearFaults();
    return {};
}

QString RandomWalk::armPromptReentry()
{
    const NestedCall call = m_draws.nestedCall(m_field.text, m_model.database);
    m_journal.add(m_step, QStringLiteral("the next Prompt calls the library: ") + describe(call));
    // The call is drawn now and copied into the function, so the model is given the very call that
    // Prompt will make later. The captured this means the walk must still exist when it fires.
    recordingControl()->once(QStringLiteral("Varn.Common"), QStringLiteral("Prompt"), [this, call] { m_host.performNested(call); });
    m_model.armPromptReentry(call);
    return {};
}

// Collects every disagreement before reporting, so one report shows all that went wrong in the
// step.
QString RandomWalk::compare(const QString &what, bool answer, bool expected)
{
    m_tally.inputs += int(m_host.inputs().size());
    m_tally.nestedCalls += int(m_model.nested.size());
    QStringList problems;
    if (answer != expected)
        problems.append(QStringLiteral("%1 answered %2, the contract says %3").arg(what).arg(answer).arg(expected));
    if (m_host.field().text() != m_field.text)
        problems.append(QStringLiteral("the field holds \"%1\", the contract says \"%2\"").arg(m_host.field().text(), m_field.text));
    const QList<std::pair<bool, QString>> nested = m_host.nestedOutcomes();
    // The sizes are compared first, and the loop runs only while they agree, so at(i) stays within
    // both lists.
    bool nestedAgree = nested.size() == m_model.nested.size();
    for (qsizetype i = 0; nestedAgree && i < nested.size(); ++i)
        nestedAgree = nested.at(i).first == m_model.nested.at(i).answer && nested.at(i).second == m_model.nested.at(i).fieldText;
    if (!nestedAgree) {
        QStringList seen;
        QStringList said;
        for (const auto &[nestedAnswer, text] : nested)
            seen.append(QStringLiteral("%1 \"%2\"").arg(nestedAnswer).arg(text));
        for (const BoundaryModel::NestedOutcome &outcome : std::as_const(m_model.nested))
            said.append(QStringLiteral("%1 \"%2\"").arg(outcome.answer).arg(outcome.fieldText));
        problems.append(QStringLiteral("the nested calls answered [%1], the contract says [%2]")
                            .arg(seen.join(QLatin1Char(',')), said.join(QLatin1Char(','))));
    }
    if (const QStringList log = m_host.providerLog(); log != m_model.log)
        problems.append(difference(QStringLiteral("the services' calls"), log, m_model.log));
    if (const QStringList errors = m_host.errors(); errors != m_model.errors)
        problems.append(difference(QStringLiteral("the error handler's messages"), errors, m_model.errors));
    if (!m_model.trouble.isEmpty())
        problems.append(m_model.trouble);
    // Inputs the model did not use up were taken by the real picker when the rules had no more to
    // take. With 3 recorded and 2 used, the report says 1.
    if (m_model.inputsLeft() > 0)
        problems.append(QStringLiteral("the picker took %1 input(s) more than the rules say it would").arg(m_model.inputsLeft()));

    QWidget *dialog = WalkHost::picker();
    const ModelDialog *expectedDialog = m_model.picker();
    // Whether a picker exists is settled first. The branch below then has both the real one and
    // the model's, so neither pointer is null there.
    if (bool(dialog) != bool(expectedDialog)) {
        problems.append(dialog ? QStringLiteral("a picker is left, the contract says none")
                               : QStringLiteral("no picker is left, the contract says one"));
    } else if (dialog) {
        const ListProbe list = ListProbe::of(dialog);
        if (dialog->isVisible() != expectedDialog->visible)
            problems.append(QStringLiteral("the picker is %1, the contract says %2")
                                .arg(dialog->isVisible() ? QStringLiteral("on screen") : QStringLiteral("hidden"),
                                     expectedDialog->visible ? QStringLiteral("on screen") : QStringLiteral("hidden")));
        if (list.items() != expectedDialog->items)
            problems.append(difference(QStringLiteral("the list"), list.items(), expectedDialog->items));
        QList<bool> ticks;
        for (int i = 0; i < list.count(); ++i)
            ticks.append(list.checked(i));
        if (!sameTicks(ticks, expectedDialog->ticks))
            problems.append(
                QStringLiteral("the ticks are [%1], the contract says [%2]").arg(joined(ticks), joined(expectedDialog->ticks)));
        // The placement is compared only while the picker is on screen, so a hidden one may have
        // any geometry.
        if (dialog->isVisible() && dialog->geometry() != expectedDialog->geometry)
            problems.append(QStringLiteral("the picker is at %1,%2 %3x%4, the stored placement says %5,%6 %7x%8")
                                .arg(dialog->x())
                                .arg(dialog->y())
                                .arg(dialog->width())
                                .arg(dialog->height())
                                .arg(expectedDialog->geometry.x())
                                .arg(expectedDialog->geometry.y())
                                .arg(expectedDialog->geometry.width())
                                .arg(expectedDialog->geometry.height()));
    }
    if (recordingControl()->liveServices() != m_model.liveServices())
        problems.append(QStringLiteral("%1 services are alive, the contract says %2")
                            .arg(recordingControl()->liveServices())
                            .arg(m_model.liveServices()));
    if (m_host.isLoaded() != m_model.hostLoaded)
        problems.append(
            QStringLiteral("the host's library is %1 loaded").arg(m_host.isLoaded() ? QString() : QStringLiteral("not")));
    // Mapped is checked apart from loaded, since a library the host has unloaded may stay mapped
    // while it is in use.
    if (m_host.isMapped() != m_model.mapped())
        problems.append(m_host.isMapped() ? QStringLiteral("the library is still mapped, although nothing holds it")
                                          : QStringLiteral("the library was unmapped although it is in use"));
    return problems.isEmpty() ? QString() : m_journal.report(m_step, problems.join(QStringLiteral("; ")));
}

} // namespace walk
