// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "ListProbe.h"

#include <QTest>
#include <QWidget>

// Reads and drives the list widget by member name through Qt's meta-object system. Plain values
// such as the count go through properties, per-item questions through the invoke() helper, and the
// name lists and click points are worked out from those answers. The probe keeps no state beyond
// the widget pointer, which it does not own, so each call asks the list afresh.
ListProbe::ListProbe(QWidget *list)
    : m_list(list)
{
    QVERIFY2(list, "the picker has no list");
}

ListProbe ListProbe::of(QWidget *picker)
{
    // A missing picker becomes a null list, which the constructor reports as a failure.
    return ListProbe(picker ? picker->findChild<QWidget *>(QStringLiteral("lstcbSampleDetail")) : nullptr);
}

namespace {

template<typename R, typename A>
R invoke(QObject *object, const char *member, A argument)
{
    R result{};
    const bool ok = QMetaObject::invokeMethod(object, member, Qt::DirectConnection,
                                              QReturnArgument<R>(QMetaType::fromType<R>().name(), result),
                                              QArgument<A>(QMetaType::fromType<A>().name(), argument));
    // The call fails when no member matches the name and the exact argument type. Stopping here
    // keeps the default-made result from passing for an answer.
    if (!ok)
        qFatal("cannot call %s on the list", member);
    return result;
}

} // namespace

int ListProbe::count() const
{
    return m_list->property("count").toInt();
}
QString ListProbe::item(int index) const
{
    return invoke<QString>(m_list, "item", index);
}
bool ListProbe::checked(int index) const
{
    return invoke<bool>(m_list, "checked", index);
}
void ListProbe::setChecked(int index, bool checked) const
{
    QMetaObject::invokeMethod(m_list, "setChecked", Qt::DirectConnection, Q_ARG(int, index), Q_ARG(bool, checked));
}
int ListProbe::itemIndex() const
{
    return m_list->property("itemIndex").toInt();
}
void ListProbe::setItemIndex(int index) const
{
    m_list->setProperty("itemIndex", index);
}
QRect ListProbe::itemRect(int index) const
{
    return invoke<QRect>(m_list, "itemRect", index);
}
int ListProbe::itemAtPos(QPoint pos) const
{
    return invoke<int>(m_list, "itemAtPos", pos);
}
int ListProbe::checkWidth() const
{
    return m_list->property("checkWidth").toInt();
}

QStringList ListProbe::items() const
{
    QStringList names;
    for (int i = 0; i < count(); ++i)
        names.append(item(i));
    return names;
}

QStringList ListProbe::checkedItems() const
{
    QStringList names;
    for (int i = 0; i < count(); ++i) {
        if (checked(i))
            names.append(item(i));
    }
    return names;
}

QPoint ListProbe::inCheckZone(int index) const
{
    const QRect cell = itemRect(index);
    // The middle of the check box zone: a cell starting at 10 with a zone 16 wide gives x 18.
    return QPoint(cell.left() + checkWidth() / 2, cell.center().y());
}

QPoint ListProbe::onText(int index) const
{
    const QRect cell = itemRect(index);
    // 20 pixels past the zone: the same cell gives 10 + 16 + 20 = 46.
    return QPoint(cell.left() + checkWidth() + 20, cell.center().y());
}
