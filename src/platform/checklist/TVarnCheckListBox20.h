// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_TVARNCHECKLISTBOX20_H
#define VARN_PLATFORM_TVARNCHECKLISTBOX20_H

#include "PackedTexts.h"
#include "ScalableControl.h"

#include <QColor>
#include <QWidget>

#include <memory>

// A custom-painted multi-column check list, as a multi-column list box lays
// it out: items fill the first column top to bottom, then the next, and the
// list scrolls horizontally by columns. Items live in a plain vector and only
// the visible cells are painted, so 100,000 items cost nothing extra.
//
// The list toggles an item by itself in one case only: a left press inside
// the item's check-box zone. Everything else is reported to the owner through
// the signals below and left to it. Its layout is always left to right,
// whatever the direction of its parent. The names are kept packed in one
// buffer (PackedTexts), as a dataset hands them over.
//
// On a touch screen a finger that lifts where it landed, give or take the
// platform's drag distance (QStyleHints::startDragDistance), is a left press
// where it landed, made as it lifts and reported as mouseDown; a finger that
// goes further swipes and ticks nothing: across the list it scrolls the
// columns, and a quick swipe flicks them on (QScroller), as Qt's own lists
// do. A finger on the scroll bar works it as the mouse does, and the mouse
// and a pen act on the press, as they always did.
//
// Typing finds an item (type-ahead): characters typed while the list has the
// focus, or text an input method commits, move the current item to the
// first item whose name, full pinyin or pinyin initials starts with what was
// typed ("xcg" finds 血常规); see TypeAhead. Typing never ticks anything.
//
// Every change of state is signalled, whoever makes it: checkedChanged for a
// tick or untick (setChecked and the list's own toggling alike),
// currentChanged and itemIndexChanged for the current item, itemsChanged
// once the items were added or cleared. Clearing removes items rather than
// unticking them, so it sends itemsChanged and no checkedChanged.
//
// This class is the widget's events and its API; its parts do the rest:
// CheckListGeometry (where the cells lie, how the list scrolls and where
// the keys move), CutNameCache (the texts of cut names), SearchIndicator,
// CheckListItemPainter (a cell's look), TypeAhead and CheckListAccessibility.
class TVarnCheckListBox20 : public QWidget, public varn::platform::ScalableControl
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged)
    Q_PROPERTY(int checkWidth READ checkWidth)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(int itemHeight READ itemHeight WRITE setItemHeight)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth)

public:
    explicit TVarnCheckListBox20(QWidget *parent = nullptr);
    ~TVarnCheckListBox20() override;

    int count() const;
    Q_INVOKABLE QString item(int index) const;
    // The item's name without a copy; valid until the items change.
    QStringView itemText(int index) const;
    Q_INVOKABLE bool checked(int index) const;
    Q_INVOKABLE void setChecked(int index, bool checked);
    // Index of the focused item, -1 for none.
    int itemIndex() const;
    void setItemIndex(int index);
    // The item's cell in this widget's coordinates; empty for an index out of range.
    Q_INVOKABLE QRect itemRect(int index) const;
    // The existing item under pos (this widget's coordinates), -1 for none.
    Q_INVOKABLE int itemAtPos(QPoint pos) const;
    // Width of the check-box zone at the left edge of every cell: the style's
    // check-box indicator, scaled with the form and no taller than
    // itemHeight - 2, plus 2 px each side; e.g. 17 px for the Fusion style at
    // item height 15.
    int checkWidth() const;
    // The check-box zone of the item's cell: the first checkWidth() pixels
    // from its left edge; empty for an index out of range.
    Q_INVOKABLE QRect checkZoneRect(int index) const;
    // Whether pos lies in the check-box zone of the item under it.
    Q_INVOKABLE bool isInCheckZone(QPoint pos) const;
    // The height that shows rows rows of items above the scroll bar, inside the border.
    int heightForRows(int rows) const;
    // Scrolls by whole columns until the item's column is in view.
    Q_INVOKABLE void scrollToItem(int index);
    Q_INVOKABLE void clear();
    Q_INVOKABLE void addItem(const QString &text);
    // Appends several unticked items at once, with one itemsChanged.
    Q_INVOKABLE void addItems(const QStringList &texts);
    // The same for names packed as a dataset hands them out; an empty list
    // keeps them as they are, sharing their buffer.
    void addItems(varn::platform::PackedTexts texts);
    // What the Space key does on an item, for a screen reader's action on
    // it: makes the item current and reports Space to the owner as the key
    // is reported (keyDown, then keyPress), so that the owner's handling of
    // Space ticks it; the list itself ticks nothing. Nothing for an index
    // out of range.
    void pressSpaceOn(int index);

    int columns() const;
    void setColumns(int columns);
    int itemHeight() const;
    void setItemHeight(int height);
    QColor borderColor() const;
    void setBorderColor(const QColor &color);
    int borderWidth() const;
    void setBorderWidth(int width);

    // The item height and the check box scale with the form, as the font does.
    void changeScale(int multiplier, int divisor) override;

Q_SIGNALS:
    void itemIndexChanged(int index);
    void currentChanged(int current, int previous);
    void checkedChanged(int index, bool checked);
    void itemsChanged();
    // A mouse button went down on the list, or a tap was made, before the
    // list's own toggling. The second press of a double click is reported
    // (and toggles) like any other press, so a double click counts as two
    // clicks, as a double tap counts as two taps.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    // A key went down on the list, before the list's own navigation.
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    // A printable character (Space included) was typed on the list.
    void keyPress(QChar character);
    // The list toggled an item by itself (a left press in its check-box zone).
    void clickCheck(int index);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void timerEvent(QTimerEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

#endif
