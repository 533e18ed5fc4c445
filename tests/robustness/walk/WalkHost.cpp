// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT
#include "WalkHost.h"

#include "ListProbe.h"
#include "ModalRun.h"
#include "RecordingControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTest>
#include <QWheelEvent>

namespace walk {

namespace {

// Drives a picker from a plug-in library as its host and user would, and keeps what came of it.
// load() fills the two function pointers that show(), pick(), free() and performNested() call
// through, and unload() clears them. begin() opens an operation by emptying the records; apply()
// then sends one input to the picker on screen and records what the list says. A HostCall input
// goes from apply() to performNested(), which for a modal show comes back to apply() with an
// ending, so both can be on the stack more than once.
Input endingOf(int ending)
{
    // Indexed by NestedCall::ending, which must be 0 to 3, in the same order as the names in
    // describe(const NestedCall &): 2 is Escape in both, so the two tables change together.
    static const Input::Kind kinds[] = {Input::Ok, Input::Cancel, Input::Escape, Input::Enter};
    Input input;
    input.kind = kinds[ending];
    return input;
}

QWidget *child(QWidget *dialog, const char *objectName)
{
    // Searches the dialog's descendants at any depth; the names passed in must match the object
    // names of the picker's own buttons.
    return dialog->findChild<QWidget *>(QLatin1String(objectName));
}

} // namespace

WalkHost::WalkHost(QString libraryPath)
    : m_path(std::move(libraryPath))
{
}

QWidget *WalkHost::picker()
{
    return ModalRun::pickerWindow();
}

bool WalkHost::isMapped() const
{
    // Asks the kernel rather than m_library, which unload() drops even when the library stays in
    // memory. The search is for the bytes of m_path, so the path must be spelled as the kernel
    // lists it.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains(m_path.toLocal8Bit());
}

bool WalkHost::load(QString *error)
{
    m_library = std::make_unique<QLibrary>(m_path);
    if (!m_library->load()) {
        *error = m_library->errorString();
        // isLoaded() looks only at this pointer, so a library that did not load must not stay in
        // it.
        m_library.reset();
        return false;
    }
    m_show = reinterpret_cast<ShowVarnImeWindowFunction>(m_library->resolve("ShowVarnImeWindow"));
    m_free = reinterpret_cast<FreeVarnImeWindowFunction>(m_library->resolve("FreeVarnImeWindow"));
    if (!m_show || !m_free) {
        *error = QStringLiteral("the exported functions are missing");
        return false;
    }
    return true;
}

bool WalkHost::unload(QString *error)
{
    // A nested unload passes a null error. The reason has to be read before the reset, which takes
    // place whether or not the unload worked; from then on isLoaded() is false and performNested()
    // makes no call.
    const bool unloaded = m_library->unload();
    if (!unloaded && error)
        *error = m_library->errorString();
    m_library.reset();
    m_show = nullptr;
    m_free = nullptr;
    return unloaded;
}

bool WalkHost::show(const QString &instIdText)
{
    // Needs a loaded library: the pointer is null before load() and after unload().
    return m_show(&m_field, instIdText);
}

bool WalkHost::pick(const QString &instIdText, const std::function<void()> &during)
{
    return ModalRun::run([&] { return m_show(&m_field, instIdText); }, during);
}

bool WalkHost::free()
{
    return m_free();
}

void WalkHost::begin()
{
    m_inputs.clear();
    m_nested.clear();
    // The log is not cleared, only marked: with 7 entries here, providerLog() starts at entry 7.
    m_logStart = recordingControl()->log().size();
    m_errors.clear();
}

QStringList WalkHost::providerLog() const
{
    return recordingControl()->log().mid(m_logStart);
}

QStringList WalkHost::errors() const
{
    return m_errors.messages();
}

// A host without the library makes no call: it answers false for it. Each
// nested call has a field of its own, as it would be another of the host's.
void WalkHost::performNested(const NestedCall &call)
{
    TargetEdit field(1, call.fieldText);
    bool answer = false;
    // Counts up for the length of the call and back on return, so inNestedCall() holds during the
    // inputs that the call makes and stays right when calls nest.
    const QScopedValueRollback<int> nesting(m_nesting, m_nesting + 1);
    if (isLoaded()) {
        switch (call.kind) {
        case NestedCall::Free:
            answer = m_free();
            break;
        case NestedCall::ShowModeless:
        case NestedCall::ShowNothing:
            field.setShowMode(call.kind == NestedCall::ShowModeless ? 0 : 2);
            answer = m_show(&field, call.instIdText);
            break;
        case NestedCall::ShowModal:
            // m_show works on the local field while the run lasts, and apply() ends that run with
            // one of the four endings. That input gets a slot of its own in m_inputs.
            answer = ModalRun::run([&] { return m_show(&field, call.instIdText); }, [&] { apply(endingOf(call.ending)); });
            break;
        case NestedCall::Unload:
            answer = unload(nullptr);
            break;
        }
    }
    // Appended when the call is back, so a call made inside this one comes before it in the list.
    // The field is read here to catch what the call wrote into it.
    m_nested.append({answer, field.text()});
}

void WalkHost::apply(const Input &input)
{
    // Its slot comes before the inputs of a run that a nested call makes.
    const qsizetype slot = m_inputs.size();
    RecordedInput recorded;
    recorded.input = input;
    m_inputs.append(recorded);
    // Without a picker nothing is sent, yet the input keeps its slot, with hit and currentAfter at
    // -1 and no ticks.
    if (QWidget *dialog = picker()) {
        const ListProbe list = ListProbe::of(dialog);
        QWidget *widget = list.widget();
        // Turns input.index into a point and records which item the list finds there, which may
        // not be the one asked for. In a list of 5, index 2 aims at that item, or at the widget's
        // centre if the item is scrolled out of view; 5 aims near the bottom right corner; -1
        // stays at the centre.
        const auto aim = [&](bool zone) {
            QPoint point = widget->rect().center();
            if (input.index >= 0 && input.index < list.count()) {
                const QPoint onItem = zone ? list.inCheckZone(input.index) : list.onText(input.index);
                if (widget->rect().contains(onItem))
                    point = onItem;
            } else if (input.index >= list.count()) {
                // Past the last item.
                point = QPoint(widget->width() - 3, widget->height() - 3);
            }
            recorded.hit = list.itemAtPos(point);
            return point;
        };
        switch (input.kind) {
        case Input::ClickText:
        case Input::ClickZone:
            QTest::mouseClick(widget, Qt::LeftButton, {}, aim(input.kind == Input::ClickZone));
            break;
        case Input::DoubleClick: {
            const QPoint point = aim(false);
            QTest::mouseClick(widget, Qt::LeftButton, {}, point);
            // Asked again at the same point, because the first click may have scrolled another
            // item under it.
            recorded.secondHit = list.itemAtPos(point);
            QTest::mouseDClick(widget, Qt::LeftButton, {}, point);
            QTest::mouseRelease(widget, Qt::LeftButton, {}, point);
            break;
        }
        case Input::RightClick:
            QTest::mouseClick(widget, Qt::RightButton, {}, aim(false));
            break;
        case Input::Space:
            QTest::keyClick(widget, Qt::Key_Space);
            break;
        case Input::Enter:
            QTest::keyClick(widget, Qt::Key_Return);
            break;
        case Input::Escape:
            QTest::keyClick(widget, Qt::Key_Escape);
            break;
        case Input::Backspace:
            QTest::keyClick(widget, Qt::Key_Backspace);
            break;
        case Input::Navigate:
            QTest::keyClick(widget, Qt::Key(input.key));
            break;
        case Input::Type:
            QTest::keyClicks(widget, input.text);
            break;
        case Input::Commit: {
            // The text arrives whole in one event, where Type sends it key by key.
            QInputMethodEvent commit;
            commit.setCommitString(input.text);
            QApplication::sendEvent(widget, &commit);
            break;
        }
        case Input::Wheel: {
            const QPointF centre = widget->rect().center();
            // The delta goes in as the angle delta, with an empty pixel delta, as from a plain
            // mouse wheel.
            QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, input.delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(widget, &wheel);
            break;
        }
        case Input::Hover: {
            const QPoint point = aim(false);
            // Sent directly, so no tooltip delay has to pass.
            QHelpEvent help(QEvent::ToolTip, point, widget->mapToGlobal(point));
            QApplication::sendEvent(widget, &help);
            break;
        }
        case Input::Paint:
            // Renders the dialog into a pixmap that is dropped; running the paint code is the
            // point.
            dialog->grab();
            break;
        case Input::Ok:
            QTest::mouseClick(child(dialog, "btnSure"), Qt::LeftButton);
            break;
        case Input::Cancel:
            QTest::mouseClick(child(dialog, "suiButton2"), Qt::LeftButton);
            break;
        case Input::AltO:
        case Input::AltC: {
            // Accelerators work in the active window, which the offscreen
            // platform leaves to the program, as a window manager would.
            QApplication::setActiveWindow(dialog);
            const bool ok = input.kind == Input::AltO;
            // The key may end the run and destroy the button, so the pointer must turn null by
            // itself before isDown() is asked.
            const QPointer<QAbstractButton> button = qobject_cast<QAbstractButton *>(child(dialog, ok ? "btnSure" : "suiButton2"));
            QTest::keyClick(dialog, ok ? Qt::Key_O : Qt::Key_C, Qt::AltModifier);
            // An accelerator clicks with its key: no click is left to come later.
            QVERIFY2(!button || !button->isDown(), "the accelerator left its button down, its click still to come");
            break;
        }
        case Input::CloseButton:
            QTest::mouseClick(child(dialog, "suiCloseButton"), Qt::LeftButton);
            break;
        case Input::HostCall:
            performNested(input.nested);
            break;
        }
    }
    // Asked anew, since the input may have closed or replaced the picker: dialog, widget and list
    // from above must not be used here.
    if (QWidget *dialog = picker()) {
        const ListProbe list = ListProbe::of(dialog);
        recorded.currentAfter = list.itemIndex();
        for (int i = 0; i < list.count(); ++i)
            recorded.ticksAfter.append(list.checked(i));
    }
    // Written by index, not through a reference: a nested apply() appends to m_inputs, which can
    // move its elements.
    m_inputs[slot] = recorded;
}

} // namespace walk
