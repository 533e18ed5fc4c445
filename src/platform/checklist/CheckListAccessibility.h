// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_CHECKLISTACCESSIBILITY_H
#define VARN_PLATFORM_CHECKLISTACCESSIBILITY_H

#include <QObject>

#include <memory>

class QAccessibleInterface;
class TVarnCheckListBox20;

namespace varn::platform {

// What assistive technology needs of a check list beside its painting, kept
// by a companion object of every list: the interfaces of its items, made when
// first asked for and dropped when the list is cleared (kept over a refill
// that brings an item's name back at its index), the list's description, and
// the accessibility events for every change of the list, whoever made it.
// The list taking the focus is one change of focus, Qt's own for the list;
// the current item takes the focus with the first move or tick after.
//
// The first companion installs the check list's accessible interface factory
// and the last one removes it, so that once no list is left nothing in Qt's
// process-wide state points into the code that holds them.
class CheckListAccessibility : public QObject
{
    Q_OBJECT

public:
    // Called by the list's constructor, and by its destructor while the
    // items still exist.
    static void attach(TVarnCheckListBox20 *list);
    static void detach(TVarnCheckListBox20 *list);
    // The companion of a list; nullptr for any other object and for a list
    // already being destroyed.
    static CheckListAccessibility *of(const QObject *object);

    TVarnCheckListBox20 *list() const;
    // The interface of an existing item, made on first use and kept until
    // the list is cleared and not filled again with the item's name at its
    // index before the event loop runs again; nullptr for an index out of
    // range.
    QAccessibleInterface *item(int index) const;
    // How many items there are and how many are ticked: "共 241 项，已选 2 项".
    QString description() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CheckListAccessibility(TVarnCheckListBox20 *list);
    ~CheckListAccessibility() override;

    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::platform

#endif
