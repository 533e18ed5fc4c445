// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The picker's life, kept here and nowhere else. The rules:
//
// - The one picker is what both exported functions use. A show makes it when
//   there is none; FreeVarnImeWindow, or the host's application as it is
//   destroyed, asks it to go. Asked to go, it is no longer the one: the next
//   show makes another.
// - Whatever a frame calls out to (a service member, the target's accessors,
//   a message box's event loop) may call either function again. So every
//   frame that uses a picker while it calls out holds a Use: the exported
//   functions for their whole call, the picker's own event handlers for
//   theirs.
// - A picker asked to go while no frame uses it is destroyed at once.
//   Otherwise it is ending: a modal run of it ends as a Cancel, each frame
//   that uses it sees after its call out that it is ending and does nothing
//   more with it, and the outermost use destroys it as it lets go: an
//   exported function at once, an event handler through deleteLater, since
//   the event's dispatch is still on the stack. One the event loop has not
//   come round to yet goes at the next call of either function.
// - A picker whose destruction has begun is never destroyed again, whatever
//   its destructor calls out to.
// - From the making of a picker to the FreeVarnImeWindow that leaves none
//   (none alive, none being made), the plug-in is in use and keeps its Hold
//   (PluginHold): its own library image, so that a host that unloads it
//   meanwhile only lowers the loader's count, and a post routine that ends
//   its pickers as the host's application is destroyed, while their windows
//   and services still work. When no picker is left, it gives the Hold back,
//   after which the host may unload it. Only a call of the host's does this,
//   never the event loop, since the host holds the library loaded while it
//   calls.
//
// Each picker made here has a record of its stage (Live, Ending, Going) and
// of the frames that use it, from its making to the end of its destruction.
#include "PickerLifetime.h"

#include "PickerLog.h"
#include "PluginHold.h"

#include "TForm.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <algorithm>
#include <vector>

namespace varn::picker {

using platform::TForm;

class PickerLifetime::Private
{
public:
    explicit Private(Hold &processHold)
        : hold(processHold)
    {
    }

    struct Record
    {
        TForm *picker;
        int uses = 0;
        Stage stage = Stage::Live;
    };

    Record *recordOf(const TForm *picker)
    {
        const auto found = std::find_if(records.begin(), records.end(),
                                        [picker](const Record &record) { return record.picker == picker; });
        return found == records.end() ? nullptr : &*found;
    }

    void adopt(TForm *picker)
    {
        records.push_back({picker});
        QObject::connect(picker, &QObject::destroyed, [this, picker] {
            records.erase(std::remove_if(records.begin(), records.end(),
                                         [picker](const Record &record) { return record.picker == picker; }),
                          records.end());
        });
        hold.adopt(picker);
    }

    void destroyNow(TForm *picker)
    {
        if (Record *record = recordOf(picker))
            record->stage = Stage::Going;
        delete picker;
    }

    // The pickers that went from an event handler and that the event loop
    // has not come round to yet; each destruction may call out and change
    // the rest.
    void destroyUnused()
    {
        const auto unused = [this] {
            return std::find_if(records.begin(), records.end(),
                                [](const Record &record) { return record.stage == Stage::Ending && record.uses == 0; });
        };
        for (auto found = unused(); found != records.end(); found = unused())
            destroyNow(found->picker);
    }

    Hold &hold;
    // Every picker made here, from its making to the end of its destruction.
    std::vector<Record> records;
    // The one picker; null before the first show and once it is asked to go.
    TForm *thePicker = nullptr;
    // How many pickers are being made, which no record holds yet.
    int making = 0;
    bool holding = false;
};

PickerLifetime::Use::Use(TForm *picker, Frame frame)
    : Use(PickerLifetime::process(), picker, frame)
{
}

PickerLifetime::Use::Use(PickerLifetime &lifetime, TForm *picker, Frame frame)
    : m_lifetime(lifetime)
    , m_picker(picker)
    , m_frame(frame)
    , m_counted(false)
{
    if (Private::Record *record = m_lifetime.d->recordOf(picker)) {
        ++record->uses;
        m_counted = true;
    }
}

PickerLifetime::Use::~Use()
{
    Private::Record *record = m_counted ? m_lifetime.d->recordOf(m_picker) : nullptr;
    // Only an ending picker goes with its last use; one whose destruction
    // has begun is never destroyed again.
    if (!record || --record->uses > 0 || record->stage != Stage::Ending)
        return;
    if (m_frame == Frame::EntryPoint) {
        qCDebug(lcPicker, "destroying the picker now that the last call using it returns");
        m_lifetime.d->destroyNow(m_picker);
        return;
    }
    qCDebug(lcPicker, "destroying the picker once the event loop has finished the event");
    m_picker->deleteLater();
}

bool PickerLifetime::Use::pickerEnding() const
{
    const std::optional<Stage> stage = m_lifetime.stageOf(m_picker);
    return stage && *stage != Stage::Live;
}

PickerLifetime::PickerLifetime(Hold &hold)
    : d(std::make_unique<Private>(hold))
{
}

PickerLifetime::~PickerLifetime() = default;

PickerLifetime &PickerLifetime::process()
{
    static PluginHold hold;
    static PickerLifetime lifetime(hold);
    return lifetime;
}

TForm *PickerLifetime::picker(const std::function<TForm *()> &create)
{
    d->destroyUnused();
    if (d->thePicker)
        return d->thePicker;
    qCDebug(lcPicker, "creating the picker");
    // Before the picker leaves anything in Qt's process-wide state.
    d->hold.take();
    d->holding = true;
    TForm *created = nullptr;
    {
        ++d->making;
        const auto made = qScopeGuard([this] { --d->making; });
        created = create();
    }
    d->adopt(created);
    // Creation calls the providers, and a nested call may have made a picker
    // meanwhile: that one is the picker, which the user may already see.
    if (d->thePicker) {
        end(created);
        // That destruction calls out too: the answer is the picker after it.
        return picker(create);
    }
    d->thePicker = created;
    return created;
}

void PickerLifetime::end(TForm *picker)
{
    if (d->thePicker == picker)
        d->thePicker = nullptr;
    Private::Record *record = d->recordOf(picker);
    if (!record || record->stage == Stage::Going)
        return;
    if (record->uses == 0) {
        qCDebug(lcPicker, "destroying the picker");
        d->destroyNow(picker);
        return;
    }
    qCDebug(lcPicker, "the picker goes once the %d frame(s) using it return", record->uses);
    record->stage = Stage::Ending;
    if (picker->isInModalRun())
        picker->setModalResult(TForm::mrCancel);
}

void PickerLifetime::endAll()
{
    if (d->thePicker)
        end(d->thePicker);
    d->destroyUnused();
    if (d->records.empty() && d->making == 0 && d->holding) {
        d->holding = false;
        d->hold.give();
    }
}

void PickerLifetime::applicationEnds()
{
    qCDebug(lcPicker, "the application goes, and the picker with it");
    if (d->thePicker)
        end(d->thePicker);
    d->destroyUnused();
}

void PickerLifetime::destructionBegins(const TForm *picker)
{
    if (d->thePicker == picker)
        d->thePicker = nullptr;
    if (Private::Record *record = d->recordOf(picker))
        record->stage = Stage::Going;
}

std::optional<PickerLifetime::Stage> PickerLifetime::stageOf(const TForm *picker) const
{
    if (const Private::Record *record = d->recordOf(picker))
        return record->stage;
    return std::nullopt;
}

bool PickerLifetime::holding() const
{
    return d->holding;
}

} // namespace varn::picker
