// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "AccessibleCheckListItem.h"

#include "CheckListAccessibility.h"
#include "TVarnCheckListBox20.h"

#include <QKeySequence>

namespace varn::platform {

// An item is no more than a companion and an index; text, geometry and state are read from the
// list on each request, so nothing here has to be updated when the list changes.
class AccessibleCheckListItem::Private
{
public:
    const CheckListAccessibility *companion;
    // Fixed for the interface's life; the companion revives an interface after a refill only at
    // this same index.
    int index;
    bool valid = true;
};

AccessibleCheckListItem::AccessibleCheckListItem(const CheckListAccessibility *companion, int index)
    : d(std::make_unique<Private>(Private{companion, index}))
{
}

AccessibleCheckListItem::~AccessibleCheckListItem() = default;

int AccessibleCheckListItem::index() const
{
    return d->index;
}

const CheckListAccessibility *AccessibleCheckListItem::companion() const
{
    return d->companion;
}

void AccessibleCheckListItem::setValid(bool valid)
{
    d->valid = valid;
}

bool AccessibleCheckListItem::isValid() const
{
    return d->valid;
}

QObject *AccessibleCheckListItem::object() const
{
    // Items are not QObjects, so there is none to give; the companion registers the interface by
    // id instead.
    return nullptr;
}

QWindow *AccessibleCheckListItem::window() const
{
    // An item has no window of its own and borrows that of the list's interface, if there is one.
    const QAccessibleInterface *list = parent();
    return list ? list->window() : nullptr;
}

QAccessibleInterface *AccessibleCheckListItem::focusChild() const
{
    return nullptr;
}

QAccessibleInterface *AccessibleCheckListItem::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface *AccessibleCheckListItem::parent() const
{
    return QAccessible::queryAccessibleInterface(d->companion->list());
}

QAccessibleInterface *AccessibleCheckListItem::child(int) const
{
    return nullptr;
}

int AccessibleCheckListItem::childCount() const
{
    return 0;
}

int AccessibleCheckListItem::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString AccessibleCheckListItem::text(QAccessible::Text t) const
{
    // Only the name has text; every other kind, the description included, is empty.
    return t == QAccessible::Name ? d->companion->list()->item(d->index) : QString();
}

void AccessibleCheckListItem::setText(QAccessible::Text, const QString &)
{
}

QRect AccessibleCheckListItem::rect() const
{
    const TVarnCheckListBox20 *list = d->companion->list();
    const QRect cell = list->itemRect(d->index);
    // A null cell is returned as a null rectangle; mapping it would yield a position on the screen
    // for an item that has none.
    return cell.isNull() ? QRect() : QRect(list->mapToGlobal(cell.topLeft()), cell.size());
}

QAccessible::Role AccessibleCheckListItem::role() const
{
    return QAccessible::CheckBox;
}

QAccessible::State AccessibleCheckListItem::state() const
{
    const TVarnCheckListBox20 *list = d->companion->list();
    QAccessible::State state;
    state.checkable = true;
    state.focusable = true;
    state.checked = list->checked(d->index);
    // Being current is not enough: without the list's focus no item reports itself focused.
    state.focused = list->itemIndex() == d->index && list->hasFocus();
    const int border = list->borderWidth();
    // The frame does not count as viewing area. With a border of 2, a list 200 wide shows items in
    // x 2 to 197, so a cell starting at 198 is off screen.
    const QRect inside = list->rect().adjusted(border, border, -border, -border);
    state.invisible = !list->isVisible();
    // A hidden list makes all its items off screen, wherever their cells lie.
    state.offscreen = state.invisible || !inside.intersects(list->itemRect(d->index));
    return state;
}

void *AccessibleCheckListItem::interface_cast(QAccessible::InterfaceType type)
{
    // The cast must come before the conversion to void *: the action interface is the second base
    // class, so its address may differ from that of this object.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}

QStringList AccessibleCheckListItem::actionNames() const
{
    return {toggleAction(), pressAction()};
}

void AccessibleCheckListItem::doAction(const QString &actionName)
{
    // Unknown action names are ignored; toggle and press do the same thing.
    if (actionName != toggleAction() && actionName != pressAction())
        return;
    // The tick is not set directly, so the state read afterwards is whatever the list made of the
    // key press.
    d->companion->list()->pressSpaceOn(d->index);
}

QStringList AccessibleCheckListItem::keyBindingsForAction(const QString &actionName) const
{
    if (actionName != toggleAction() && actionName != pressAction())
        return {};
    // Both actions report the Space key, written as the platform names it.
    return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
}

} // namespace varn::platform
