// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_LISTPROBE_H
#define VARN_TESTS_LISTPROBE_H

#include <QPoint>
#include <QRect>
#include <QStringList>

class QWidget;

// The picker's check list, reached only through its reflected members as
// any outside program reaches it: its classes stay inside the library.
class ListProbe
{
public:
    explicit ListProbe(QWidget *list);
    // The list of the picker window, or of nothing when there is no picker.
    static ListProbe of(QWidget *picker);

    QWidget *widget() const { return m_list; }
    int count() const;
    QString item(int index) const;
    bool checked(int index) const;
    void setChecked(int index, bool checked) const;
    int itemIndex() const;
    void setItemIndex(int index) const;
    QRect itemRect(int index) const;
    int itemAtPos(QPoint pos) const;
    int checkWidth() const;
    QStringList items() const;
    QStringList checkedItems() const;

    // Points to click an item at: in its check-box zone, and on its text.
    QPoint inCheckZone(int index) const;
    QPoint onText(int index) const;

private:
    QWidget *m_list;
};

#endif
