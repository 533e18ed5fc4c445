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
    // The interface of an item, registered under id, and the name it was made for.
    struct Item
    {
        AccessibleCheckListItem *iface;
        QAccessible::Id id;
        QString name;
    };

    Private(CheckListAccessibility *owner, TVarnCheckListBox20 *checkList)
        : q(owner)
        , list(checkList)
        , knownCount(checkList->count())
    {
    }

    void notifyChecked(int index);
    // Gives the item the focus of assistive technology, while the list has the keyboard's.
    void notifyFocus(int index);
    // One event for every tick and every fill that happen before the
    // event loop runs again, so a list that ticks thousands of items on
    // loading sends one.
    void notifyDescriptionChanged();
    void itemsChanged();

    // A refill (a clearing and what is added before the event loop runs
    // again) keeps the interface of every item that it brings back by name
    // at its index, so that a screen reader which walked the list hears of
    // no change and finds its items as they were. In between, the old
    // interfaces stand for nothing.
    void holdItems();
    // Brings back the held interfaces of the items up to count whose names
    // came back, and drops those whose names did not.
    void reclaimHeld(int count);
    // Drops whatever was held and not brought back.
    void dropHeld();
    // Deletes an interface; tells assistive technology first when asked to.
    void drop(const Item &item, bool tell);

    CheckListAccessibility *const q;
    TVarnCheckListBox20 *const list;
    // Item index to its interface, for the items asked for so far.
    mutable QHash<int, Item> items;
    // The interfaces of the items as they were before the list was cleared.
    QHash<int, Item> held;
    // The count as last signalled, to tell a clearing from an addition.
    int knownCount;
    bool descriptionChangePending = false;
    // Whether the current item was given the focus since the list took it.
    bool itemFocusTold = false;
};

void CheckListAccessibility::Private::notifyChecked(int index)
{
    if (!QAccessible::isActive())
        return;
    // A screen reader speaks a tick of the object it has the focus on: the
    // current item takes it first, if it has not yet since the list took
    // the focus.
    if (index == list->itemIndex() && !itemFocusTold)
        notifyFocus(index);
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(list, changed);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
}

void CheckListAccessibility::Private::notifyFocus(int index)
{
    if (index < 0 || !list->hasFocus() || !QAccessible::isActive())
        return;
    itemFocusTold = true;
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
        holdItems();
        knownCount = 0;
        if (QAccessible::isActive()) {
            QAccessibleTableModelChangeEvent reset(list, QAccessibleTableModelChangeEvent::ModelReset);
            QAccessible::updateAccessibility(&reset);
        }
    }
    if (count > knownCount) {
        reclaimHeld(count);
        if (QAccessible::isActive()) {
            QAccessibleTableModelChangeEvent inserted(list, QAccessibleTableModelChangeEvent::RowsInserted);
            inserted.setFirstRow(knownCount);
            inserted.setLastRow(count - 1);
            inserted.setFirstColumn(0);
            inserted.setLastColumn(0);
            QAccessible::updateAccessibility(&inserted);
        }
    }
    knownCount = count;
    notifyDescriptionChanged();
}

void CheckListAccessibility::Private::holdItems()
{
    dropHeld();
    held = std::exchange(items, {});
    if (held.isEmpty())
        return;
    for (const Item &item : std::as_const(held))
        item.iface->setValid(false);
    QMetaObject::invokeMethod(
        q, [this] { dropHeld(); }, Qt::QueuedConnection);
}

void CheckListAccessibility::Private::reclaimHeld(int count)
{
    for (auto it = held.begin(); it != held.end();) {
        if (it.key() >= count) {
            ++it;
            continue;
        }
        // The index was out of range since the clearing, so it has no
        // other interface.
        if (list->itemText(it.key()) == it->name) {
            it->iface->setValid(true);
            items.insert(it.key(), *it);
        } else {
            drop(*it, true);
        }
        it = held.erase(it);
    }
}

void CheckListAccessibility::Private::dropHeld()
{
    for (const Item &item : std::exchange(held, {}))
        drop(item, true);
}

void CheckListAccessibility::Private::drop(const Item &item, bool tell)
{
    if (tell && QAccessible::isActive()) {
        // Qt's bridge tells of the end of a valid interface only.
        item.iface->setValid(true);
        QAccessibleEvent event(item.iface, QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&event);
    }
    QAccessible::deleteAccessibleInterface(item.id);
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
    // The list is going, and with it every item: nobody is told of each.
    for (const Private::Item &item : std::exchange(d->items, {}))
        d->drop(item, false);
    for (const Private::Item &item : std::exchange(d->held, {}))
        d->drop(item, false);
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
        return found->iface;
    auto *item = new AccessibleCheckListItem(this, index);
    d->items.insert(index, {item, QAccessible::registerAccessibleInterface(item), d->list->item(index)});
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
    // Qt tells assistive technology of the list itself as it takes the
    // focus, and that is the one change of focus: a screen reader speaks
    // the list with its description, which a second change to the current
    // item in the same moment would cut. The item takes the focus with the
    // first move or tick after.
    if (watched == d->list && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        d->itemFocusTold = false;
    return QObject::eventFilter(watched, event);
}

} // namespace varn::platform
