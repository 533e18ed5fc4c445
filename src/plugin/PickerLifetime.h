// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef COM_TOLVANE_EXAM_PICKERLIFETIME_H
#define COM_TOLVANE_EXAM_PICKERLIFETIME_H

#include <functional>

namespace varn::platform {
class TForm;
}

namespace varn::picker {

// The one owner of the picker's life: which picker is the one that the
// exported functions share, which frames use a picker while they call out of
// the library, when a picker ends, and what the plug-in holds in the process
// while any picker exists. It knows a picker only as a form; the rules are
// at the top of PickerLifetime.cpp.
class PickerLifetime
{
public:
    // Who holds a use. An exported function destroys a picker that was asked
    // to go as it lets go of it; an event handler leaves that to the event
    // loop, whose dispatch of the event is still on the stack.
    enum class Frame { EntryPoint, EventHandler };

    // Held by every frame that uses a picker while it calls out of the
    // library (a service member, the target's accessors, a message box's
    // event loop), where the host may ask for the picker's end. A use of a
    // form the lifetime does not own (one a benchmark made) does nothing.
    class Use
    {
    public:
        Use(platform::TForm *picker, Frame frame);
        ~Use();
        Use(const Use &) = delete;
        Use &operator=(const Use &) = delete;

        // Whether the picker was asked to go while this frame used it: the
        // frame then does nothing more with it.
        bool pickerEnding() const;

    private:
        platform::TForm *m_picker;
        Frame m_frame;
        bool m_counted;
    };

    // The one picker, made by create when there is none. Pickers that went
    // from an event handler and that the event loop has not come round to
    // are destroyed first.
    static platform::TForm *picker(const std::function<platform::TForm *()> &create);
    // Ends a picker, the one or one that failed: at once when no frame uses
    // it, otherwise once the outermost use lets go of it.
    static void end(platform::TForm *picker);
    // Ends the one picker and every picker that waits for its end; when none
    // is left, gives up what the plug-in holds in the process. Only a call of
    // the host's may do this, since the host holds the library loaded then.
    static void endAll();
    // Called first by a picker's destructor: whatever the destruction calls
    // out to, the picker is not destroyed again.
    static void destructionBegins(const platform::TForm *picker);
};

} // namespace varn::picker

#endif
