// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "CheckListAccessibility.h"

#include "AccessibleCheckList.h"
#include "AccessibleCheckListItem.h"
#include "TVarnCheckListBox20.h"

#include <QAccessible>
#include <QEvent>
#include <QHash>

#include <utility>

namespace varn::platform {

namespace {

// Lists that have a companion; the factory is installed while there are any.
int attachedLists = 0;

QAccessibleInterface *checkListFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String(TVarnCheckListBox20::staticMetaObject.className()))
        return nullptr;
    CheckListAccessibility *companion = CheckListAccessibility::of(object);
    return companion ? new AccessibleCheckList(companion) : nullptr;
}

} // namespace

class CheckListAccessibility::Private
{
public:
    Private(CheckListAccessibility *owner, TVarnCheckListBox20 *checkList)
        : q(owner)
        , list(checkList)
        , knownCount(checkList->count())
    {
    }

    void notifyChecked(int index) const;
    void notifyFocus(int index) const;
    // One event for every tick and every fill that happen before the
    // event loop runs again, so a list that ticks thousands of items on
    // loading sends one.
    void notifyDescriptionChanged();
    void itemsChanged();
    // Deletes the items' interfaces; tells assistive technology first when asked to.
    void dropItems(bool tell);

    CheckListAccessibility *const q;
    TVarnCheckListBox20 *const list;
    // Item index to the id of its interface, for the items asked for so far.
    mutable QHash<int, QAccessible::Id> items;
    // The count as last signalled, to tell a clearing from an addition.
    int knownCount;
    bool descriptionChangePending = false;
};

void CheckListAccessibility::Private::notifyChecked(int index) const
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(list, changed);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

void CheckListAccessibility::Private::notifyFocus(int index) const
{
    if (index < 0 || !list->hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleEvent event(list, QAccessible::Focus);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

void CheckListAccessibility::Private::notifyDescriptionChanged()
{
    if (descriptionChangePending || !QAccessible::isActive())
        return;
    descriptionChangePending = true;
    QMetaObject::invokeMethod(
        q,
        [this] {
            descriptionChangePending = false;
            if (!QAccessible::isActive())
                return;
            QAccessibleEvent event(list, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        },
        Qt::QueuedConnection);
}

void CheckListAccessibility::Private::itemsChanged()
{
    const int count = list->count();
    // Items only ever go all at once, by clear().
    if (count < knownCount) {
        dropItems(true);
        knownCount = 0;
        if (QAccessible::isActive()) {
            QAccessibleTableModelChangeEvent reset(list, QAccessibleTableModelChangeEvent::ModelReset);
            QAccessible::updateAccessibility(&reset);
        }
    }
    if (count > knownCount && QAccessible::isActive()) {
        QAccessibleTableModelChangeEvent inserted(list, QAccessibleTableModelChangeEvent::RowsInserted);
        inserted.setFirstRow(knownCount);
        inserted.setLastRow(count - 1);
        inserted.setFirstColumn(0);
        inserted.setLastColumn(0);
        QAccessible::updateAccessibility(&inserted);
    }
    knownCount = count;
    notifyDescriptionChanged();
}

void CheckListAccessibility::Private::dropItems(bool tell)
{
    const QHash<int, QAccessible::Id> dropped = std::exchange(items, {});
    for (const QAccessible::Id id : dropped) {
        if (tell && QAccessible::isActive()) {
            QAccessibleEvent event(QAccessible::accessibleInterface(id), QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&event);
        }
        QAccessible::deleteAccessibleInterface(id);
    }
}

CheckListAccessibility::CheckListAccessibility(TVarnCheckListBox20 *list)
    : QObject(list)
    , d(std::make_unique<Private>(this, list))
{
    if (attachedLists++ == 0)
        QAccessible::installFactory(checkListFactory);
    connect(list, &TVarnCheckListBox20::checkedChanged, this, [this](int index, bool) {
        d->notifyChecked(index);
        d->notifyDescriptionChanged();
    });
    connect(list, &TVarnCheckListBox20::currentChanged, this, [this](int current, int) { d->notifyFocus(current); });
    connect(list, &TVarnCheckListBox20::itemsChanged, this, [this] { d->itemsChanged(); });
    list->installEventFilter(this);
}

CheckListAccessibility::~CheckListAccessibility()
{
    d->dropItems(false);
    if (--attachedLists == 0)
        QAccessible::removeFactory(checkListFactory);
}

void CheckListAccessibility::attach(TVarnCheckListBox20 *list)
{
    new CheckListAccessibility(list);
}

void CheckListAccessibility::detach(TVarnCheckListBox20 *list)
{
    delete of(list);
}

CheckListAccessibility *CheckListAccessibility::of(const QObject *object)
{
    return object ? object->findChild<CheckListAccessibility *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

TVarnCheckListBox20 *CheckListAccessibility::list() const
{
    return d->list;
}

QAccessibleInterface *CheckListAccessibility::item(int index) const
{
    if (index < 0 || index >= d->list->count())
        return nullptr;
    if (const auto found = d->items.constFind(index); found != d->items.cend())
        return QAccessible::accessibleInterface(*found);
    auto *item = new AccessibleCheckListItem(this, index);
    d->items.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

QString CheckListAccessibility::description() const
{
    const int count = d->list->count();
    int ticked = 0;
    for (int i = 0; i < count; ++i)
        ticked += d->list->checked(i) ? 1 : 0;
    return QStringLiteral("共 %1 项，已选 %2 项").arg(count).arg(ticked);
}

bool CheckListAccessibility::eventFilter(QObject *watched, QEvent *event)
{
    // Qt announces the list itself as it takes the focus; the current item
    // is announced after it, so that a screen reader speaks the item last.
    if (watched == d->list && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(this, [this] { d->notifyFocus(d->list->itemIndex()); }, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

} // namespace varn::platform
