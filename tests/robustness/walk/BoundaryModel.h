// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT
#ifndef VARN_TESTS_BOUNDARYMODEL_H
#define VARN_TESTS_BOUNDARYMODEL_H

#include "ContractRules.h"
#include "WalkInput.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <memory>
#include <optional>

namespace walk {

// The members of the host services that the walk can make fail.
enum class Member {
    CreateBaseInfo,
    CreateCommon,
    CreateDataCtrl,
    CreateSettings,
    DisplayStyle,
    IniInfo,
    SetIniInfo,
    Prompt,
    OpenSql
};
inline constexpr int memberCount = 9;
QString progIdOf(Member member);
// The member's name as the recording provider knows it ("create" for a creation).
QString nameOf(Member member);

// The picker as the contract describes it.
struct ModelDialog
{
    int services = 0; // how many of the four were created, in order
    // What stopped the creation of the others, which a call on them names.
    QString creationFailure;
    bool visible = false;
    bool inModalRun = false;
    enum Result { None, Ok, Cancel } modalResult = None;
    qint32 instId = 0;
    QString initialText;
    QString selectedText;
    QStringList items;
    QList<bool> ticks;
    int current = -1;
    QRect geometry;
    // The frames using it, and whether it was asked to go meanwhile.
    int uses = 0;
    bool doomed = false;
};

// A host's text control: its text and display mode.
struct Field
{
    QString text;
    quint8 mode = 1;
};

// What the contract says must result from each thing the host and the user
// do at the plug-in's boundary: the answers, the fields' text, the ticks,
// the services' calls in order (placement reads and writes, one Prompt per
// failure, fresh services after one) and the application error handler's
// messages. It is told the walk's operations, and for the user's inputs
// what the list said about them (which item a click met), and works out the
// rest from the rules alone.
class BoundaryModel
{
public:
    // The provider's file is named in a failure to create its services.
    BoundaryModel(QSize minimumSize, QRect workArea, QString providerFile);

    // The world around the picker.
    QStringList database;
    std::array<QVariant, 4> stored; // FormLeft, FormTop, FormWidth, FormHeight; invalid: not stored
    void arm(Member member, const QString &message, bool oneShot);
    void clearFaults();
    void armPromptReentry(const NestedCall &call);
    bool promptReentryArmed() const { return m_promptReentry.has_value(); }
    bool hasFaults() const { return !m_faults.isEmpty() || !m_oneShotFaults.isEmpty(); }
    // The rows, the stored placement and the faults, for a report.
    QString describeWorld() const;

    // The host's library.
    bool hostLoaded = false;
    bool mapped() const { return hostLoaded || m_inUse; }
    void unload();
    void load();

    // One operation: begin it with the inputs it made, then run it.
    void begin(const QList<RecordedInput> &inputs);
    bool show(Field &field, const QString &instIdText);
    bool free();
    // The next recorded input, made on the picker on screen.
    void userInput();

    // What the operation must have produced, once it has run.
    QStringList log;
    QStringList errors;
    struct NestedOutcome
    {
        bool answer = false;
        QString fieldText;
    };
    QList<NestedOutcome> nested;
    // Where the model and the inputs disagree (an input the picker could
    // not have taken, a run that never ended), empty when they do not.
    QString trouble;
    qsizetype inputsLeft() const { return m_inputs.size() - m_nextInput; }

    // The picker as the model has it: nullptr when there is none.
    const ModelDialog *picker() const { return m_picker.get(); }
    int liveServices() const;

private:
    struct Failure
    {
        QString message;
    };
    using Dialog = std::shared_ptr<ModelDialog>;

    QRect placementFromStore() const;
    void call(Member member, const QStringList &arguments);
    void serviceCall(const ModelDialog &dialog, Member member, const QStringList &arguments);
    Dialog createDialog();
    void showPicker(const Dialog &dialog, Field &field);
    void formShow(ModelDialog &dialog);
    void formClose(ModelDialog &dialog);
    void runModal(const Dialog &dialog);
    void apply(const Dialog &dialog, const RecordedInput &recorded);
    void toggle(ModelDialog &dialog, int index);
    void confirm(ModelDialog &dialog);
    void closeModeless(const Dialog &dialog);
    void reportFailure(const ModelDialog &dialog, const QString &message);
    void destroy(const Dialog &dialog);
    void release(const Dialog &dialog);
    void endUse(const Dialog &dialog);
    void nestedCall(const NestedCall &call);
    std::optional<RecordedInput> nextInput();

    QSize m_minimumSize;
    QRect m_workArea;
    QString m_providerFile;
    QHash<Member, QString> m_faults;
    QHash<Member, QString> m_oneShotFaults;
    std::optional<NestedCall> m_promptReentry;
    // From the first picker to the Free that leaves none.
    bool m_inUse = false;
    Dialog m_picker;
    QList<Dialog> m_alive;
    QList<RecordedInput> m_inputs;
    qsizetype m_nextInput = 0;
};

} // namespace walk

#endif
