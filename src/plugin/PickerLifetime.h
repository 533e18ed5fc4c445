// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef COM_TOLVANE_EXAM_PICKERLIFETIME_H
#define COM_TOLVANE_EXAM_PICKERLIFETIME_H

#include <functional>
#include <memory>
#include <optional>

namespace varn::platform {
class TForm;
}

namespace varn::picker {

// The one owner of the picker's life, one object with its rules (at the
// top of PickerLifetime.cpp): which picker is the one that the exported
// functions share, which frames use a picker while they call out of the
// library, when a picker ends, and when the plug-in holds what it keeps in
// the process while any picker exists (a Hold). It knows a picker only as a
// form. The exported functions and the dialog use the process's lifetime.
class PickerLifetime
{
public:
    // Who holds a use. An exported function destroys a picker that was asked
    // to go as it lets go of it; an event handler leaves that to the event
    // loop, whose dispatch of the event is still on the stack.
    enum class Frame { EntryPoint, EventHandler };

    // Where a picker is in its life.
    enum class Stage {
        Live, // made here, not asked to go
        Ending, // asked to go while a frame used it
        Going, // its destruction has begun
    };

    // What the plug-in keeps in the process while any picker exists. take()
    // comes before every making of a picker and must do its work once;
    // adopt() after it, with the picker made; give() once no picker is left
    // after a take(), from a call of the host's.
    class Hold
    {
    public:
        virtual ~Hold() = default;
        virtual void take() = 0;
        virtual void adopt(platform::TForm *picker) = 0;
        virtual void give() = 0;
    };

    // Held by every frame that uses a picker while it calls out of the
    // library (a service member, the target's accessors, a message box's
    // event loop), where the host may ask for the picker's end. A use of a
    // form the lifetime does not own (one a benchmark made) does nothing.
    class Use
    {
    public:
        // A use in the process's lifetime.
        Use(platform::TForm *picker, Frame frame);
        Use(PickerLifetime &lifetime, platform::TForm *picker, Frame frame);
        ~Use();
        Use(const Use &) = delete;
        Use &operator=(const Use &) = delete;

        // Whether the picker was asked to go while this frame used it: the
        // frame then does nothing more with it.
        bool pickerEnding() const;

    private:
        PickerLifetime &m_lifetime;
        platform::TForm *m_picker;
        Frame m_frame;
        bool m_counted;
    };

    explicit PickerLifetime(Hold &hold);
    ~PickerLifetime();
    PickerLifetime(const PickerLifetime &) = delete;
    PickerLifetime &operator=(const PickerLifetime &) = delete;

    // The process's, whose Hold is the plug-in's (PluginHold).
    static PickerLifetime &process();

    // The one picker, made by create when there is none. Pickers that went
    // from an event handler and that the event loop has not come round to
    // are destroyed first.
    platform::TForm *picker(const std::function<platform::TForm *()> &create);
    // Ends a picker, the one or one that failed: at once when no frame uses
    // it, otherwise once the outermost use lets go of it.
    void end(platform::TForm *picker);
    // Ends the one picker and every picker that waits for its end; when none
    // is left, gives the hold back. Only a call of the host's may do this,
    // since the host holds the library loaded then.
    void endAll();
    // As the host's application is destroyed: ends the one picker and those
    // that wait for their end, and keeps the hold, which only the host gives back.
    void applicationEnds();
    // Called first by a picker's destructor: whatever the destruction calls
    // out to, the picker is not destroyed again.
    void destructionBegins(const platform::TForm *picker);

    // Where the picker is in its life; nothing once it is gone, or for a
    // form this lifetime did not make.
    std::optional<Stage> stageOf(const platform::TForm *picker) const;
    // Whether the hold is taken and not given back.
    bool holding() const;

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::picker

#endif
