// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_ACCESSIBLECHECKLIST_H
#define VARN_PLATFORM_ACCESSIBLECHECKLIST_H

#include <QAccessibleWidget>

#include <memory>

namespace varn::platform {

class CheckListAccessibility;

// A check list as assistive technology sees it, in the manner of Qt's list
// views: a list whose children are its items, one interface each (see
// AccessibleCheckListItem), the current item its focus child while it has
// the focus. Its description tells how many items there are and how many
// are ticked ("共 241 项，已选 2 项"), unless the list was given one. Made by
// the check list's accessible interface factory.
class AccessibleCheckList : public QAccessibleWidget
{
public:
    explicit AccessibleCheckList(CheckListAccessibility *companion);
    ~AccessibleCheckList() override;

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::platform

#endif
