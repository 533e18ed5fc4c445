// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "PickerUse.h"

#include "PickerLog.h"
#include "SelectSample.h"

#include <QHash>

#include <vector>

namespace varn::picker {

namespace {

// Counts the frames that use each dialog and puts off its destruction until the count reaches
// zero. PickerUse raises the count when built and lowers it when destroyed;
// PickerLifetime::destroy deletes an unused dialog at once and otherwise marks it doomed, leaving
// the last use to finish the job. Both work on the one table returned by lifetimes().
struct Lifetime
{
    int uses = 0;
    bool doomed = false;
};

// The dialogs that a frame uses or that wait for their destruction.
QHash<const TFormSelectSample *, Lifetime> &lifetimes()
{
    static QHash<const TFormSelectSample *, Lifetime> dialogs;
    return dialogs;
}

} // namespace

PickerUse::PickerUse(TFormSelectSample *dialog, UseFrame frame)
    : m_dialog(dialog)
    , m_frame(frame)
{
    // The first use inserts a zeroed entry, which this raises to one.
    ++lifetimes()[dialog].uses;
}

PickerUse::~PickerUse()
{
    const auto found = lifetimes().find(m_dialog);
    Lifetime &lifetime = found.value();
    if (--lifetime.uses > 0)
        return;
    if (!lifetime.doomed) {
        // Nobody asked for the dialog's end, so just its entry goes and the dialog lives on.
        lifetimes().erase(found);
        return;
    }
    if (m_frame == UseFrame::EntryPoint) {
        qCDebug(lcPicker, "destroying the picker now that the last call using it returns");
        delete m_dialog;
        return;
    }
    qCDebug(lcPicker, "destroying the picker once the event loop has finished the event");
    m_dialog->deleteLater();
}

void PickerLifetime::destroy(TFormSelectSample *dialog)
{
    const auto found = lifetimes().find(dialog);
    // A doomed dialog with no uses left is still waiting for deleteLater; it is deleted here
    // without waiting longer.
    if (found == lifetimes().end() || found->uses == 0) {
        qCDebug(lcPicker, "destroying the picker");
        delete dialog;
        return;
    }
    qCDebug(lcPicker, "the picker goes once the %d frame(s) using it return", found->uses);
    found->doomed = true;
    if (dialog->isInModalRun())
        dialog->setModalResult(varn::platform::TForm::mrCancel);
}

bool PickerLifetime::isDoomed(const TFormSelectSample *dialog)
{
    // An unknown dialog yields a default Lifetime, hence false, and no entry is added.
    return lifetimes().value(dialog).doomed;
}

void PickerLifetime::destroyUnused()
{
    // Gathered before deleting, so that a forget during a deletion cannot invalidate the iterator.
    std::vector<const TFormSelectSample *> unused;
    for (auto it = lifetimes().cbegin(); it != lifetimes().cend(); ++it) {
        if (it->doomed && it->uses == 0)
            unused.push_back(it.key());
    }
    for (const TFormSelectSample *dialog : unused)
        delete dialog;
}

void PickerLifetime::forget(const TFormSelectSample *dialog)
{
    lifetimes().remove(dialog);
}

} // namespace varn::picker
