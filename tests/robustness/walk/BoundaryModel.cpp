// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT
#include "BoundaryModel.h"

#include "ContractRules.h"

#include <QSet>

#include <algorithm>

namespace walk {

namespace {

// Replays recorded host and user operations against an in-memory picker and works out the answers,
// ticks, service calls and error messages they must produce. An operation starts with begin, which
// clears the previous results and sets the input cursor; then show, free or userInput runs.
// Service calls pass through serviceCall and call, which append to the log and throw Failure where
// a fault is armed; show turns that into a Prompt and a false answer. Dialogs are shared between
// nested frames through a use count, so a dialog freed during a call is released only when its
// last frame ends.
const QString services[] = {QStringLiteral("Varn.BaseInfo"), QStringLiteral("Varn.Common"), QStringLiteral("Varn.DataCtrl"),
                            QStringLiteral("Varn.Settings")};

// Relies on the four Create members standing first in Member, in the same order as the services
// table.
Member creationOf(int service)
{
    return static_cast<Member>(int(Member::CreateBaseInfo) + service);
}

// The default branch serves the creation members alone: CreateDataCtrl, for instance, has the
// value 2 and gives index 2. A new non-creation member needs its own case here, or its index would
// run past the four services.
int serviceOf(Member member)
{
    switch (member) {
    case Member::DisplayStyle:
        return 0;
    case Member::IniInfo:
    case Member::SetIniInfo:
    case Member::Prompt:
        return 1;
    case Member::OpenSql:
        return 2;
    default:
        return int(member) - int(Member::CreateBaseInfo);
    }
}

QString errorLine(const QString &message)
{
    // The same prefix must lead each expected error line, because the errors list holds complete
    // messages.
    return QStringLiteral("com_Tolvane_Exam: ") + message;
}

} // namespace

QString progIdOf(Member member)
{
    return services[serviceOf(member)];
}

QString nameOf(Member member)
{
    switch (member) {
    case Member::DisplayStyle:
        return QStringLiteral("DisplayStyle");
    case Member::IniInfo:
        return QStringLiteral("IniInfo");
    case Member::SetIniInfo:
        return QStringLiteral("setIniInfo");
    case Member::Prompt:
        return QStringLiteral("Prompt");
    case Member::OpenSql:
        return QStringLiteral("OpenSQL");
    default:
        return QStringLiteral("create");
    }
}

BoundaryModel::BoundaryModel(QSize minimumSize, QRect workArea, QString providerFile)
    : m_minimumSize(minimumSize)
    , m_workArea(workArea)
    , m_providerFile(std::move(providerFile))
{
}

// The two tables are independent, so a member can be in both; call throws the one-shot message
// first and the lasting one from the next call on. Arming a member again in the same table
// replaces its message.
void BoundaryModel::arm(Member member, const QString &message, bool oneShot)
{
    (oneShot ? m_oneShotFaults : m_faults).insert(member, message);
}

// An armed Prompt re-entry is not a fault and stays armed.
void BoundaryModel::clearFaults()
{
    m_faults.clear();
    m_oneShotFaults.clear();
}

void BoundaryModel::armPromptReentry(const NestedCall &call)
{
    m_promptReentry = call;
}

QString BoundaryModel::describeWorld() const
{
    QStringList store;
    for (int key = 0; key < 4; ++key)
        store.append(placementKey(key) + QLatin1Char('=')
                     + (stored[key].isValid() ? QLatin1Char('"') + stored[key].toString() + QLatin1Char('"')
                                              : QStringLiteral("not stored")));
    QStringList faults;
    for (auto fault = m_faults.cbegin(); fault != m_faults.cend(); ++fault)
        faults.append(progIdOf(fault.key()) + QLatin1Char('.') + nameOf(fault.key()));
    for (auto fault = m_oneShotFaults.cbegin(); fault != m_oneShotFaults.cend(); ++fault)
        faults.append(progIdOf(fault.key()) + QLatin1Char('.') + nameOf(fault.key()) + QStringLiteral(" once"));
    // QHash iterates in no fixed order, so sorting keeps the report the same from run to run.
    faults.sort();
    // The count is that of all rows, while at most the first eight are quoted. The three texts go
    // through one arg call, which substitutes them in a single pass, so a row containing something
    // like %4 is not taken for a place marker.
    return QStringLiteral("the database answers %1 rows (%2); the store holds %3; failing: %4")
        .arg(database.size())
        .arg(database.mid(0, 8).join(QLatin1Char('|')), store.join(QStringLiteral(", ")),
             faults.isEmpty() ? QStringLiteral("nothing") : faults.join(QStringLiteral(", ")));
}

// Only the host's hold is dropped; mapped() stays true while m_inUse is set.
void BoundaryModel::unload()
{
    hostLoaded = false;
}

void BoundaryModel::load()
{
    hostLoaded = true;
}

// Resets only what belongs to one operation. The picker, the database, the stored placement and
// the armed faults carry over to the next one.
void BoundaryModel::begin(const QList<RecordedInput> &inputs)
{
    log.clear();
    errors.clear();
    nested.clear();
    trouble.clear();
    m_inputs = inputs;
    m_nextInput = 0;
}

// Counts doomed dialogs too, as they keep their services until their last use ends.
int BoundaryModel::liveServices() const
{
    int live = 0;
    for (const Dialog &dialog : m_alive)
        live += dialog->services;
    return live;
}

QRect BoundaryModel::placementFromStore() const
{
    return placementFor(stored, m_minimumSize, m_workArea);
}

// A member as the provider sees it: recorded, then the host's code it runs
// (a nested call from Prompt), then its fault.
void BoundaryModel::call(Member member, const QStringList &arguments)
{
    // The entry is logged before any fault is thrown, so a failing call still appears in the log.
    if (member >= Member::DisplayStyle)
        log.append(QStringLiteral("%1.%2(%3)").arg(progIdOf(member), nameOf(member), arguments.join(QLatin1Char(','))));
    else
        log.append(QStringLiteral("create ") + progIdOf(member));
    if (member == Member::Prompt && m_promptReentry) {
        // The re-entry is disarmed before it runs; otherwise a Prompt raised inside the nested
        // call would start it again without end.
        const NestedCall reentry = *std::exchange(m_promptReentry, std::nullopt);
        nestedCall(reentry);
    }
    // Looked up only after the nested call, which may itself have used up the one-shot fault.
    if (const auto oneShot = m_oneShotFaults.constFind(member); oneShot != m_oneShotFaults.cend()) {
        // Copied out first, since erasing the entry invalidates the iterator.
        const QString message = *oneShot;
        m_oneShotFaults.erase(oneShot);
        throw Failure{message};
    }
    if (const auto fault = m_faults.constFind(member); fault != m_faults.cend())
        throw Failure{*fault};
}

void BoundaryModel::serviceCall(const ModelDialog &dialog, Member member, const QStringList &arguments)
{
    // Services are created in order, so the count tells which exist. If creating Varn.Common
    // failed, services is 1: DisplayStyle (index 0) goes through, while Prompt (index 1) throws
    // here. Such a call never reaches the log, nor does it set off a Prompt re-entry.
    if (dialog.services <= serviceOf(member))
        throw Failure{QStringLiteral("Cannot call %1.%2: %3").arg(progIdOf(member), nameOf(member), dialog.creationFailure)};
    call(member, arguments);
}

// The four services in order; a failed creation is told to the error
// handler and leaves the later ones empty, and calls on them name it. The
// style is asked for last.
BoundaryModel::Dialog BoundaryModel::createDialog()
{
    auto dialog = std::make_shared<ModelDialog>();
    // Registered before any creation, so a dialog with only some services is still counted and
    // later released.
    m_alive.append(dialog);
    for (int service = 0; service < 4; ++service) {
        try {
            call(creationOf(service), {});
        } catch (const Failure &failure) {
            dialog->creationFailure = QStringLiteral("%1 could not be created: its service provider %2 failed: %3")
                                          .arg(services[service], m_providerFile, failure.message);
            errors.append(errorLine(dialog->creationFailure));
            // The incomplete dialog is returned as usual; the failure reaches the host when a show
            // first needs a missing service.
            return dialog;
        }
        dialog->services = service + 1;
    }
    try {
        serviceCall(*dialog, Member::DisplayStyle, {});
    } catch (const Failure &failure) {
        // A failed style request is only reported; the dialog stays usable.
        errors.append(errorLine(failure.message));
    }
    return dialog;
}

bool BoundaryModel::show(Field &field, const QString &instIdText)
{
    Dialog dialog = m_picker;
    if (!dialog) {
        m_inUse = true;
        dialog = createDialog();
        m_picker = dialog;
    }
    // The use is counted before anything can re-enter, so a Free made by a nested call only dooms
    // the dialog and this frame can go on using it.
    ++dialog->uses;
    dialog->instId = instIdOf(instIdText);
    bool answer = true;
    try {
        showPicker(dialog, field);
    } catch (const Failure &failure) {
        // The Prompt must come before destroy: the dialog's own services deliver it, and the
        // host's nested call may run within it.
        reportFailure(*dialog, failure.message);
        // This frame still holds a use, so destroy marks the dialog as doomed and the release
        // follows in endUse. If an outer modal run is using the same dialog, that run is cancelled
        // as well.
        destroy(dialog);
        answer = false;
    }
    endUse(dialog);
    return answer;
}

void BoundaryModel::showPicker(const Dialog &dialog, Field &field)
{
    switch (field.mode) {
    case 0:
        // Showing a picker that is already visible reads neither placement nor rows again.
        if (!dialog->visible) {
            formShow(*dialog);
            dialog->visible = true;
        }
        break;
    case 1: {
        dialog->initialText = field.text;
        if (dialog->visible)
            throw Failure{QStringLiteral("Cannot make a visible window modal")};
        formShow(*dialog);
        dialog->visible = true;
        dialog->inModalRun = true;
        // A result left over from an earlier run would end the loop in runModal before its first
        // input.
        dialog->modalResult = ModelDialog::None;
        runModal(dialog);
        // The run closes the form, then hides it.
        try {
            formClose(*dialog);
        } catch (...) {
            // The dialog leaves its modal state even when saving the placement fails; the rethrow
            // then skips the field, so its text stays as it was.
            dialog->inModalRun = false;
            dialog->visible = false;
            throw;
        }
        dialog->inModalRun = false;
        dialog->visible = false;
        // A dialog freed during its run leaves the field's text alone.
        if (dialog->doomed)
            return;
        // Confirming with an empty selection also keeps the old text instead of clearing the
        // field.
        if (dialog->modalResult == ModelDialog::Ok && !dialog->selectedText.isEmpty())
            field.text = dialog->selectedText;
        break;
    }
    default:
        break;
    }
}

// Every show reads the placement and loads the list afresh, ticking what
// the initial text names.
void BoundaryModel::formShow(ModelDialog &dialog)
{
    // These calls matter for the log and for faults; the values themselves come from stored. A
    // failure here leaves the previous geometry and list in place.
    for (int key = 0; key < 4; ++key)
        serviceCall(dialog, Member::IniInfo, {placementSection(), placementKey(key)});
    dialog.geometry = placementFromStore();
    // Cleared before the query, so a failing query leaves an empty list and not the old rows.
    dialog.items.clear();
    dialog.ticks.clear();
    dialog.current = -1;
    serviceCall(dialog, Member::OpenSql, {itemsQuery(dialog.instId)});
    dialog.items = database;
    const QStringList tokens = splitSelection(dialog.initialText);
    const QSet<QString> named(tokens.cbegin(), tokens.cend());
    for (const QString &item : std::as_const(dialog.items))
        dialog.ticks.append(named.contains(item));
}

// Every close writes the placement back.
void BoundaryModel::formClose(ModelDialog &dialog)
{
    const int values[] = {dialog.geometry.left(), dialog.geometry.top(), dialog.geometry.width(), dialog.geometry.height()};
    for (int key = 0; key < 4; ++key) {
        serviceCall(dialog, Member::SetIniInfo, {placementSection(), placementKey(key), QString::number(values[key])});
        // Updated only after the write has returned, so a failing write leaves this value and the
        // later ones unchanged.
        stored[key] = values[key];
    }
}

void BoundaryModel::runModal(const Dialog &dialog)
{
    // Besides the user's inputs, a nested Free can end the loop, because destroy sets the result
    // to Cancel.
    while (dialog->modalResult == ModelDialog::None) {
        const std::optional<RecordedInput> recorded = nextInput();
        if (!recorded) {
            trouble = QStringLiteral("the modal run ended although no input ended it");
            // Without a forced result the loop would not end once the inputs run out.
            dialog->modalResult = ModelDialog::Cancel;
            return;
        }
        apply(dialog, *recorded);
    }
}

// Nested modal runs share this one cursor: an inner run takes the inputs that follow its host
// call, and the outer run continues with what is left.
std::optional<RecordedInput> BoundaryModel::nextInput()
{
    if (m_nextInput >= m_inputs.size())
        return std::nullopt;
    return m_inputs.at(m_nextInput++);
}

void BoundaryModel::userInput()
{
    const std::optional<RecordedInput> recorded = nextInput();
    if (!recorded || !m_picker || !m_picker->visible) {
        trouble = QStringLiteral("an input was made with no picker on screen");
        return;
    }
    // A copy of the pointer, because a nested Free resets m_picker while apply is still working on
    // the dialog.
    const Dialog dialog = m_picker;
    apply(dialog, *recorded);
}

// The index must lie within ticks; callers check it first.
void BoundaryModel::toggle(ModelDialog &dialog, int index)
{
    dialog.ticks[index] = !dialog.ticks.at(index);
}

void BoundaryModel::confirm(ModelDialog &dialog)
{
    dialog.selectedText = composeSelection(dialog.items, dialog.ticks);
    dialog.modalResult = ModelDialog::Ok;
}

// One input on the dialog: what the contract's mouse and keyboard rules make
// of it, checked against the list afterwards.
void BoundaryModel::apply(const Dialog &dialog, const RecordedInput &recorded)
{
    ModelDialog &d = *dialog;
    const Input &input = recorded.input;
    // A hit outside the list, such as -1, means the click met no item and changes nothing.
    const bool hitsItem = recorded.hit >= 0 && recorded.hit < d.items.size();
    switch (input.kind) {
    case Input::ClickText:
    case Input::ClickZone:
        if (hitsItem) {
            toggle(d, recorded.hit);
            d.current = recorded.hit;
        }
        break;
    case Input::DoubleClick:
        // Each press of a double click is a click on what is under it then.
        for (const int hit : {recorded.hit, recorded.secondHit}) {
            // Two presses on item 2 toggle it twice, so its tick ends as it began and it becomes
            // current. If the second press meets item 3, both are toggled and 3 is current.
            if (hit >= 0 && hit < d.items.size()) {
                toggle(d, hit);
                d.current = hit;
            }
        }
        break;
    case Input::Space:
        if (d.current >= 0)
            toggle(d, d.current);
        break;
    case Input::Enter:
        // Enter sets the tick and does not toggle it, so an item already ticked stays in the
        // selection.
        if (d.current >= 0)
            d.ticks[d.current] = true;
        confirm(d);
        break;
    case Input::Ok:
    case Input::AltO:
        confirm(d);
        break;
    case Input::Escape:
    case Input::Cancel:
    case Input::AltC:
        d.modalResult = ModelDialog::Cancel;
        break;
    case Input::CloseButton:
        if (d.inModalRun)
            d.modalResult = ModelDialog::Cancel;
        else
            closeModeless(dialog);
        break;
    case Input::Navigate:
    case Input::Type:
    case Input::Commit:
    case Input::Backspace:
    case Input::Wheel:
        // Where the keyboard and typing go is the list's own affair; they never tick.
        d.current = recorded.currentAfter;
        break;
    case Input::HostCall:
        nestedCall(input.nested);
        break;
    case Input::RightClick:
    case Input::Hover:
    case Input::Paint:
        break;
    }
    // Only the first disagreement of an operation is kept. The recorded ticks are then adopted, so
    // later inputs work on the list as it was seen. Host calls are left out of both checks.
    if (input.kind != Input::HostCall && !sameTicks(recorded.ticksAfter, d.ticks) && trouble.isEmpty()) {
        trouble = QStringLiteral("after %1 the list's ticks differ from the rules'").arg(input.describe());
        d.ticks = recorded.ticksAfter;
    }
    if (input.kind != Input::HostCall && recorded.currentAfter != d.current && trouble.isEmpty()) {
        trouble = QStringLiteral("after %1 the current item is %2, the rules say %3")
                      .arg(input.describe())
                      .arg(recorded.currentAfter)
                      .arg(d.current);
    }
}

// A modeless close saves the placement; a failure there goes to the error handler.
void BoundaryModel::closeModeless(const Dialog &dialog)
{
    ++dialog->uses;
    try {
        formClose(*dialog);
    } catch (const Failure &failure) {
        errors.append(errorLine(failure.message));
    }
    // The window is hidden even if saving failed, and the dialog remains the picker for a later
    // show.
    dialog->visible = false;
    endUse(dialog);
}

// One Prompt per failure; where it cannot be shown, the error handler.
void BoundaryModel::reportFailure(const ModelDialog &dialog, const QString &message)
{
    const QString text = failureText(message);
    try {
        serviceCall(dialog, Member::Prompt, {text});
    } catch (const Failure &) {
        // The handler gets the text of the original failure; the reason why Prompt failed is
        // dropped.
        errors.append(errorLine(text));
    }
}

// Goes at once when no call uses it, else once the last one returns; a
// modal run of it ends as a Cancel.
void BoundaryModel::destroy(const Dialog &dialog)
{
    // By now a nested call may have freed this dialog and shown a new one, which must remain the
    // picker.
    if (m_picker == dialog)
        m_picker.reset();
    if (dialog->uses == 0) {
        release(dialog);
        return;
    }
    dialog->doomed = true;
    if (dialog->inModalRun)
        dialog->modalResult = ModelDialog::Cancel;
}

void BoundaryModel::release(const Dialog &dialog)
{
    // Only services that were created are logged as released, in creation order.
    for (int service = 0; service < dialog->services; ++service)
        log.append(QStringLiteral("release ") + services[service]);
    m_alive.removeOne(dialog);
}

void BoundaryModel::endUse(const Dialog &dialog)
{
    // Both conditions are needed: an unused dialog that is not doomed stays alive for the next
    // show.
    if (--dialog->uses == 0 && dialog->doomed)
        release(dialog);
}

bool BoundaryModel::free()
{
    // Holds its own reference, since destroy resets m_picker and would otherwise lose the dialog
    // it was passed.
    if (const Dialog picker = m_picker)
        destroy(picker);
    // A doomed dialog still used by an outer frame keeps the library in use. Its later release
    // does not clear the flag, so another Free is needed for that.
    if (m_alive.isEmpty())
        m_inUse = false;
    return true;
}

// A host that has unloaded the library makes no call, and answers false.
void BoundaryModel::nestedCall(const NestedCall &call)
{
    Field field{call.fieldText, 0};
    if (!hostLoaded) {
        // The refused call is still recorded, with its text unchanged, so the outcomes match the
        // calls one for one.
        nested.append({false, field.text});
        return;
    }
    bool answer = true;
    switch (call.kind) {
    case NestedCall::Free:
        answer = free();
        break;
    case NestedCall::ShowModeless:
    case NestedCall::ShowNothing:
    case NestedCall::ShowModal:
        // ShowNothing maps to mode 2, for which showPicker does nothing, though show still creates
        // a dialog if there is none.
        field.mode = call.kind == NestedCall::ShowModeless ? 0 : call.kind == NestedCall::ShowModal ? 1 : 2;
        answer = show(field, call.instIdText);
        break;
    case NestedCall::Unload:
        unload();
        break;
    }
    // Appended once the call has returned, so calls nested deeper come earlier in the list.
    nested.append({answer, field.text});
}

} // namespace walk
