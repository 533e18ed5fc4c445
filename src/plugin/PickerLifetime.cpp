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
//   (none alive, none being made), the plug-in is in use: it holds its own
//   library image, so that a host that unloads it meanwhile only lowers the
//   loader's count, and its pickers end as the host's application is
//   destroyed (a post routine), while their windows and services still work.
//   When no picker is left, the plug-in takes back from Qt what points into
//   its image: the types registered with the information of its pickers'
//   classes, the post routine, and last its hold of the image, after which
//   the host may unload it. Only a call of the host's does this, never the
//   event loop, since the host holds the library loaded while it calls.
#include "PickerLifetime.h"

#include "OwnImage.h"
#include "PickerLog.h"

#include "ImageMetaTypes.h"
#include "TForm.h"

#include <QCoreApplication>
#include <QList>
#include <QScopeGuard>

#include <algorithm>
#include <vector>

namespace varn::picker {

using platform::TForm;

namespace {

enum class Stage {
    Live,
    // Asked to go while a frame uses it.
    Ending,
    // Its destruction has begun.
    Going,
};

struct Record
{
    TForm *picker;
    int uses = 0;
    Stage stage = Stage::Live;
};

// Every picker made here, from its making to the end of its destruction.
std::vector<Record> records;
// The one picker; null before the first show and once it is asked to go.
TForm *thePicker = nullptr;
// How many pickers are being made, which no record holds yet.
int making = 0;
// The classes of the pickers' objects: Qt may have registered the types of
// their properties and methods with this image's information.
QList<const QMetaObject *> pickerClasses;
// Whether endWithApplication is among the application's post routines.
bool endsWithApplication = false;

Record *recordOf(const TForm *picker)
{
    const auto found = std::find_if(records.begin(), records.end(),
                                    [picker](const Record &record) { return record.picker == picker; });
    return found == records.end() ? nullptr : &*found;
}

void rememberClass(const QMetaObject *metaObject)
{
    if (!pickerClasses.contains(metaObject))
        pickerClasses.append(metaObject);
}

void adopt(TForm *picker)
{
    records.push_back({picker});
    QObject::connect(picker, &QObject::destroyed, [picker] {
        records.erase(std::remove_if(records.begin(), records.end(),
                                     [picker](const Record &record) { return record.picker == picker; }),
                      records.end());
    });
    rememberClass(picker->metaObject());
    for (const QObject *part : picker->findChildren<QObject *>())
        rememberClass(part->metaObject());
}

void destroyNow(TForm *picker)
{
    if (Record *record = recordOf(picker))
        record->stage = Stage::Going;
    delete picker;
}

// The pickers that went from an event handler and that the event loop has
// not come round to yet; each destruction may call out and change the rest.
void destroyUnused()
{
    const auto unused = [] {
        return std::find_if(records.begin(), records.end(),
                            [](const Record &record) { return record.stage == Stage::Ending && record.uses == 0; });
    };
    for (auto found = unused(); found != records.end(); found = unused())
        destroyNow(found->picker);
}

// The first thing the host's QApplication does as it is destroyed.
void endWithApplication()
{
    endsWithApplication = false;
    qCDebug(lcPicker, "the application goes, and the picker with it");
    if (thePicker)
        PickerLifetime::end(thePicker);
    destroyUnused();
}

void enterUse()
{
    OwnImage::hold();
    if (!endsWithApplication) {
        qAddPostRoutine(endWithApplication);
        endsWithApplication = true;
    }
}

void leaveUse()
{
    platform::ImageMetaTypes::unregister(pickerClasses);
    pickerClasses.clear();
    if (endsWithApplication) {
        qRemovePostRoutine(endWithApplication);
        endsWithApplication = false;
    }
    // Last: the host that called Free holds the library until it unloads it.
    OwnImage::release();
}

} // namespace

PickerLifetime::Use::Use(TForm *picker, Frame frame)
    : m_picker(picker)
    , m_frame(frame)
    , m_counted(false)
{
    if (Record *record = recordOf(picker)) {
        ++record->uses;
        m_counted = true;
    }
}

PickerLifetime::Use::~Use()
{
    Record *record = m_counted ? recordOf(m_picker) : nullptr;
    if (!record || --record->uses > 0 || record->stage != Stage::Ending)
        return;
    if (m_frame == Frame::EntryPoint) {
        qCDebug(lcPicker, "destroying the picker now that the last call using it returns");
        destroyNow(m_picker);
        return;
    }
    qCDebug(lcPicker, "destroying the picker once the event loop has finished the event");
    m_picker->deleteLater();
}

bool PickerLifetime::Use::pickerEnding() const
{
    const Record *record = recordOf(m_picker);
    return record && record->stage != Stage::Live;
}

TForm *PickerLifetime::picker(const std::function<TForm *()> &create)
{
    destroyUnused();
    if (thePicker)
        return thePicker;
    qCDebug(lcPicker, "creating the picker");
    // Before the picker leaves anything in Qt's process-wide state.
    enterUse();
    TForm *created = nullptr;
    {
        ++making;
        const auto made = qScopeGuard([] { --making; });
        created = create();
    }
    adopt(created);
    // Creation calls the providers, and a nested call may have made a picker
    // meanwhile: that one is the picker, which the user may already see.
    if (thePicker) {
        end(created);
        // That destruction calls out too: the answer is the picker after it.
        return picker(create);
    }
    thePicker = created;
    return created;
}

void PickerLifetime::end(TForm *picker)
{
    if (thePicker == picker)
        thePicker = nullptr;
    Record *record = recordOf(picker);
    if (!record || record->stage == Stage::Going)
        return;
    if (record->uses == 0) {
        qCDebug(lcPicker, "destroying the picker");
        destroyNow(picker);
        return;
    }
    qCDebug(lcPicker, "the picker goes once the %d frame(s) using it return", record->uses);
    record->stage = Stage::Ending;
    if (picker->isInModalRun())
        picker->setModalResult(TForm::mrCancel);
}

void PickerLifetime::endAll()
{
    if (thePicker)
        end(thePicker);
    destroyUnused();
    if (records.empty() && making == 0)
        leaveUse();
}

void PickerLifetime::destructionBegins(const TForm *picker)
{
    if (thePicker == picker)
        thePicker = nullptr;
    if (Record *record = recordOf(picker))
        record->stage = Stage::Going;
}

} // namespace varn::picker
