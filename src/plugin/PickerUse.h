// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef COM_TOLVANE_EXAM_PICKERUSE_H
#define COM_TOLVANE_EXAM_PICKERUSE_H

class TFormSelectSample;

namespace varn::picker {

// Who holds a use of the dialog. An exported function destroys a dialog that
// was asked to go as it lets go of it; an event handler leaves that to the
// event loop, whose dispatch of the event is still on the stack.
enum class UseFrame { EntryPoint, EventHandler };

// Held by every frame that uses the dialog while it calls out of the library
// (a service member, the target's accessors, a message box's event loop),
// where the host may ask for the dialog's destruction. The dialog is then
// destroyed only once the outermost such frame has let go of it.
class PickerUse
{
public:
    PickerUse(TFormSelectSample *dialog, UseFrame frame);
    ~PickerUse();
    PickerUse(const PickerUse &) = delete;
    PickerUse &operator=(const PickerUse &) = delete;

private:
    TFormSelectSample *m_dialog;
    UseFrame m_frame;
};

namespace PickerLifetime {

// Destroys the dialog at once when no frame uses it. Otherwise it is marked
// to go, a modal run of it ends as a Cancel, and the last use destroys it.
void destroy(TFormSelectSample *dialog);
// Whether the dialog was asked to go while a frame still uses it.
bool isDoomed(const TFormSelectSample *dialog);
// Destroys at once the dialogs that were asked to go and that no frame uses
// any more, which the event loop has not come round to yet.
void destroyUnused();
// Called by the dialog's destructor.
void forget(const TFormSelectSample *dialog);

}

} // namespace varn::picker

#endif
