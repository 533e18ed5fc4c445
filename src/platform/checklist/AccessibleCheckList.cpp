// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "AccessibleCheckList.h"

#include "AccessibleCheckListItem.h"
#include "CheckListAccessibility.h"
#include "TVarnCheckListBox20.h"

#include <QPointer>

namespace varn::platform {

class AccessibleCheckList::Private
{
public:
    // Gone once the list's destructor has begun.
    QPointer<CheckListAccessibility> companion;
};

AccessibleCheckList::AccessibleCheckList(CheckListAccessibility *companion)
    : QAccessibleWidget(companion->list(), QAccessible::List)
    , d(std::make_unique<Private>(Private{companion}))
{
}

AccessibleCheckList::~AccessibleCheckList() = default;

// Both conditions are needed: the companion can be gone while the widget is still being destroyed.
bool AccessibleCheckList::isValid() const
{
    return d->companion && QAccessibleWidget::isValid();
}

QString AccessibleCheckList::text(QAccessible::Text t) const
{
    // A description set on the widget wins; the count of ticked items is only the fallback.
    if (t == QAccessible::Description && d->companion && widget()->accessibleDescription().isEmpty())
        return d->companion->description();
    return QAccessibleWidget::text(t);
}

int AccessibleCheckList::childCount() const
{
    return d->companion ? d->companion->list()->count() : 0;
}

// The companion makes and keeps the item interfaces, so repeated calls give the same one, and an
// index out of range gives null.
QAccessibleInterface *AccessibleCheckList::child(int index) const
{
    return d->companion ? d->companion->item(index) : nullptr;
}

int AccessibleCheckList::indexOfChild(const QAccessibleInterface *child) const
{
    // Answers -1 for null, for an interface of another kind, for an item currently withdrawn, and
    // for an item of another list, whose index would mean nothing here.
    const auto *item = dynamic_cast<const AccessibleCheckListItem *>(child);
    return item && item->isValid() && d->companion && item->companion() == d->companion ? item->index() : -1;
}

QAccessibleInterface *AccessibleCheckList::childAt(int x, int y) const
{
    if (!d->companion)
        return nullptr;
    const TVarnCheckListBox20 *list = d->companion->list();
    // Screen coordinates are mapped to the list's own first. item() turns an index outside the
    // list into null.
    return d->companion->item(list->itemAtPos(list->mapFromGlobal(QPoint(x, y))));
}

QAccessibleInterface *AccessibleCheckList::focusChild() const
{
    if (!d->companion || !d->companion->list()->hasFocus())
        return nullptr;
    // With no current item the index is out of range and item() answers null.
    return d->companion->item(d->companion->list()->itemIndex());
}

} // namespace varn::platform
