// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_ACCESSIBLECHECKLISTITEM_H
#define VARN_PLATFORM_ACCESSIBLECHECKLISTITEM_H

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>

#include <memory>

namespace varn::platform {

class CheckListAccessibility;

// One item of a check list as assistive technology sees it, with what a
// checkable item of Qt's list views shows: a check box (the role that Qt's
// AT-SPI bridge passes on with its checked state; it drops "checkable"),
// checkable and focusable, checked when ticked, focused when it is the
// current item of the focused list, off screen when its column is scrolled
// out of view. Its name is the item's whole text, however much of it the
// cell shows.
//
// Its toggle action (and its press action) makes the item current and
// types Space on the list, so that a tick goes the way a keyboard user's
// does and the list's owner does all that it does for one.
class AccessibleCheckListItem : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // Made and deleted by the list's companion, which outlives it.
    AccessibleCheckListItem(const CheckListAccessibility *companion, int index);
    ~AccessibleCheckListItem() override;

    int index() const;
    const CheckListAccessibility *companion() const;
    // Whether the interface stands for an item of the list: the companion
    // takes it away while the item is gone and a refill may bring it back.
    void setValid(bool valid);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::platform

#endif
