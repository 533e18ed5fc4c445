// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "TVarnCheckListBox20.h"

#include "CheckListAccessibility.h"
#include "CheckListGeometry.h"
#include "CheckListItemPainter.h"
#include "CutNameCache.h"
#include "SearchIndicator.h"
#include "TypeAhead.h"

#include "FormScaling.h"

#include <QApplication>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QScroller>
#include <QStyle>
#include <QStyleHints>
#include <QToolTip>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int kCheckMargin = 2;
constexpr int kTextMargin = 2;
// Search keys built in one idle slice, about a millisecond's work.
constexpr qsizetype kKeysPerSlice = 16384;

using varn::platform::CheckListGeometry;
using varn::platform::PackedTexts;
using varn::platform::SearchIndicator;
namespace CheckListItemPainter = varn::platform::CheckListItemPainter;

} // namespace

class TVarnCheckListBox20::Private
{
public:
    explicit Private(TVarnCheckListBox20 *owner);

    CheckListGeometry geometry() const;
    int indicatorSide() const;
    bool isValid(int index) const { return index >= 0 && index < names.size(); }

    // The scroll bar's range and visibility follow the item count lazily:
    // adding one item after another only asks for one sync, done when the
    // event loop comes by unless a sync came first. Adding many at once
    // syncs at once, so that a list filled as it is shown has its bar in
    // place for its first frame.
    void scheduleSync();
    void syncScrollBar();
    // After a change of size or settings: sync now and repaint.
    void relayout();
    // Brings revealIndex's column into view; kept while the list is hidden,
    // whose size is not final before it is shown.
    void applyReveal();
    // Tells the cut names the font and width, and works out the texts of
    // the cells on screen, all at once.
    void updateCutNames(const CheckListGeometry &g);
    void paintItem(QPainter &painter, const CheckListGeometry &g, const CheckListItemPainter::Cell &zone, int index);
    // After the keyboard moved the current item: its whole name beside it
    // when the cell cuts it, else no tooltip of ours.
    void updateKeyboardTip();
    void hideKeyboardTip();

    // What a left press or another button's does, by the mouse or by a tap:
    // reported to the owner first, then a left press makes the item under
    // pos current and, in its check-box zone, toggles it.
    void press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    // A finger on a touch screen: lifted where it landed, give or take the
    // platform's drag distance, it taps (a left press where it landed); a
    // finger that moves further, or that stops a flick, only swipes. One
    // finger's moves go to the list's QScroller as Qt's touch gesture hands
    // them over (without the gesture, whose recognizer Qt 6.4 never deletes
    // once the list is gone), so that it drags the columns and flicks them
    // on. Answers false for what is left to Qt: a touch pad's, and a finger
    // on the scroll bar, which works it as the mouse does.
    bool touch(QTouchEvent *event);
    bool movedTooFar(const QEventPoint &point) const;
    // What the scroller needs to drag the columns: their range in pixels,
    // and where the list is.
    void prepareScrolling(QScrollPrepareEvent *event);
    void scrollTo(const QPointF &contentPos);

    // Reports a typed character to the owner. Space ticks, as it always did,
    // and ends the search text; every other character is looked for, and
    // the answer is true for it.
    bool reportTyped(QChar character);
    // Type-ahead: text typed or committed by an input method extends the
    // search text and moves the current item to what it finds.
    void searchTyped(QStringView text);
    void searchBack();
    void endSearch();
    void moveByTyping(int found);
    SearchIndicator searchIndicator() const { return SearchIndicator(typeAhead.text(), preedit); }
    QRect searchIndicatorRect(const CheckListGeometry &g) const;

    TVarnCheckListBox20 *const q;
    QScrollBar *const scrollBar;
    PackedTexts names;
    std::vector<bool> checks;
    varn::platform::CutNameCache cutNames{names};
    int itemIndex = -1;
    int revealIndex = -1;
    bool keyboardTipShown = false;
    varn::platform::TypeAhead typeAhead{names};
    // Builds the search keys in idle time once the list has been painted.
    QBasicTimer keysBuilder;
    QElapsedTimer sinceTyped;
    QBasicTimer searchExpiry;
    // What an input method is composing.
    QString preedit;
    int columns = 4;
    int itemHeight = 15;
    QColor borderColor{104, 104, 104};
    int borderWidth = 1;
    qreal scale = 1;
    bool syncPending = false;
    int wheelRemainder = 0;
    // Whether the finger on the list may still tap.
    bool tapPending = false;
    // The time of the scroller's input, as the touch gesture keeps it.
    QElapsedTimer touchClock;
};

TVarnCheckListBox20::Private::Private(TVarnCheckListBox20 *owner)
    : q(owner)
    , scrollBar(new QScrollBar(Qt::Horizontal, owner))
{
    scrollBar->hide();
    scrollBar->setSingleStep(1);
    QObject::connect(scrollBar, &QScrollBar::valueChanged, q, qOverload<>(&QWidget::update));
}

CheckListGeometry TVarnCheckListBox20::Private::geometry() const
{
    const CheckListGeometry::Layout layout{q->size(),       borderWidth, itemHeight, columns, scrollBar->sizeHint().height(),
                                           q->checkWidth(), kTextMargin};
    return CheckListGeometry(layout, int(names.size()), scrollBar->value());
}

int TVarnCheckListBox20::Private::indicatorSide() const
{
    // The style's box grows with the form, as the font and the item height do.
    const int styleSide = qRound(q->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, q) * scale);
    return std::clamp(itemHeight - 2, 1, std::max(1, styleSide));
}

void TVarnCheckListBox20::Private::scheduleSync()
{
    if (syncPending)
        return;
    syncPending = true;
    QCoreApplication::postEvent(q, new QEvent(QEvent::LayoutRequest));
}

void TVarnCheckListBox20::Private::syncScrollBar()
{
    syncPending = false;
    const CheckListGeometry g = geometry();
    scrollBar->setGeometry(g.scrollBarRect());
    scrollBar->setRange(0, g.lastFirstColumn());
    scrollBar->setPageStep(columns);
    scrollBar->setVisible(g.scrollBarShown());
    applyReveal();
}

void TVarnCheckListBox20::Private::applyReveal()
{
    if (!isValid(revealIndex))
        return;
    scrollBar->setValue(geometry().firstColumnShowing(revealIndex));
    if (q->isVisible())
        revealIndex = -1;
}

void TVarnCheckListBox20::Private::relayout()
{
    syncScrollBar();
    q->update();
}

void TVarnCheckListBox20::Private::updateCutNames(const CheckListGeometry &g)
{
    cutNames.setFont(q->font(), g.textWidth());
    const auto [first, end] = g.visibleRange();
    cutNames.prepare(first, end);
}

void TVarnCheckListBox20::Private::updateKeyboardTip()
{
    updateCutNames(geometry());
    if (isValid(itemIndex) && q->hasFocus() && cutNames.isCut(itemIndex)) {
        const QRect cell = q->itemRect(itemIndex);
        QToolTip::showText(q->mapToGlobal(cell.bottomLeft()), q->item(itemIndex), q, cell);
        keyboardTipShown = true;
    } else {
        hideKeyboardTip();
    }
}

void TVarnCheckListBox20::Private::hideKeyboardTip()
{
    if (!keyboardTipShown)
        return;
    keyboardTipShown = false;
    QToolTip::hideText();
}

void TVarnCheckListBox20::Private::press(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos)
{
    endSearch();
    Q_EMIT q->mouseDown(button, modifiers, pos);
    if (button != Qt::LeftButton)
        return;
    // Looked up after the signal: its receiver may have changed the list.
    const int index = q->itemAtPos(pos);
    if (index < 0)
        return;
    // Decided before setItemIndex, which may scroll the item.
    const bool inCheckZone = q->isInCheckZone(pos);
    hideKeyboardTip();
    q->setItemIndex(index);
    if (inCheckZone && isValid(index)) {
        q->setChecked(index, !q->checked(index));
        Q_EMIT q->clickCheck(index);
    }
}

bool TVarnCheckListBox20::Private::touch(QTouchEvent *event)
{
    if (event->device()->type() != QInputDevice::DeviceType::TouchScreen)
        return false;
    QScroller *scroller = QScroller::scroller(q);
    const QList<QEventPoint> &points = event->points();
    if (points.isEmpty()) {
        // A touch cancelled by the system.
        scroller->stop();
        tapPending = false;
        event->accept();
        return true;
    }
    const QPointF at = points.first().position();
    if (!touchClock.isValid())
        touchClock.start();
    const bool oneFinger = points.size() == 1;
    switch (event->type()) {
    case QEvent::TouchBegin: {
        if (scrollBar->isVisible() && scrollBar->geometry().contains(at.toPoint()))
            return false;
        const bool flicking = scroller->state() == QScroller::Scrolling;
        if (oneFinger)
            scroller->handleInput(QScroller::InputPress, at, touchClock.elapsed());
        // A finger on a list flicking on stops it and taps nothing; on one
        // that barely moves any more, QScroller lets the tap through.
        tapPending = oneFinger && !(flicking && scroller->state() != QScroller::Inactive);
        break;
    }
    case QEvent::TouchUpdate:
        if (oneFinger)
            scroller->handleInput(QScroller::InputMove, at, touchClock.elapsed());
        if (!oneFinger || movedTooFar(points.first()) || scroller->state() == QScroller::Dragging)
            tapPending = false;
        break;
    default: // TouchEnd, TouchCancel
        scroller->handleInput(QScroller::InputRelease, at, touchClock.elapsed());
        if (event->type() == QEvent::TouchEnd && tapPending && oneFinger && !movedTooFar(points.first()))
            press(Qt::LeftButton, event->modifiers(), points.first().pressPosition().toPoint());
        tapPending = false;
        break;
    }
    event->accept();
    return true;
}

bool TVarnCheckListBox20::Private::movedTooFar(const QEventPoint &point) const
{
    return (point.position() - point.pressPosition()).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance();
}

void TVarnCheckListBox20::Private::prepareScrolling(QScrollPrepareEvent *event)
{
    syncScrollBar();
    const CheckListGeometry g = geometry();
    event->setViewportSize(g.client().size());
    event->setContentPosRange(QRectF(0, 0, qreal(g.lastFirstColumn()) * g.cellWidth(), 0));
    event->setContentPos(QPointF(qreal(scrollBar->value()) * g.cellWidth(), 0));
    event->accept();
}

void TVarnCheckListBox20::Private::scrollTo(const QPointF &contentPos)
{
    scrollBar->setValue(qRound(contentPos.x() / geometry().cellWidth()));
}

bool TVarnCheckListBox20::Private::reportTyped(QChar character)
{
    Q_EMIT q->keyPress(character);
    if (character != QLatin1Char(' '))
        return true;
    endSearch();
    return false;
}

void TVarnCheckListBox20::Private::searchTyped(QStringView text)
{
    const bool afterPause = !sinceTyped.isValid() || sinceTyped.elapsed() > QApplication::keyboardInputInterval();
    sinceTyped.start();
    moveByTyping(typeAhead.type(text, itemIndex, afterPause));
}

void TVarnCheckListBox20::Private::searchBack()
{
    sinceTyped.start();
    moveByTyping(typeAhead.backspace(itemIndex));
}

void TVarnCheckListBox20::Private::moveByTyping(int found)
{
    if (typeAhead.isActive())
        searchExpiry.start(QApplication::keyboardInputInterval(), q);
    else
        searchExpiry.stop();
    if (found >= 0) {
        q->setItemIndex(found);
        updateKeyboardTip();
    }
    q->update();
}

void TVarnCheckListBox20::Private::endSearch()
{
    searchExpiry.stop();
    if (!typeAhead.isActive())
        return;
    typeAhead.reset();
    q->update();
}

QRect TVarnCheckListBox20::Private::searchIndicatorRect(const CheckListGeometry &g) const
{
    const QRect current = isValid(itemIndex) ? g.cellRect(itemIndex) : QRect();
    return searchIndicator().rect(q->fontMetrics(), itemHeight, g.client(), current);
}

// zone: the check-box zone and text margins every cell shares.
void TVarnCheckListBox20::Private::paintItem(QPainter &painter, const CheckListGeometry &g,
                                             const CheckListItemPainter::Cell &zone, int index)
{
    CheckListItemPainter::Cell cell = zone;
    cell.rect = g.cellRect(index);
    const bool current = index == itemIndex;
    const auto matched = current ? cutNames.shownPart(index, typeAhead.matchedPart(index)) : std::pair<qsizetype, qsizetype>{};
    const CheckListItemPainter::State state{checks[size_t(index)], current, q->hasFocus(), matched};
    CheckListItemPainter::paint(painter, q->palette(), cell, state, cutNames.visibleText(index));
}

TVarnCheckListBox20::TVarnCheckListBox20(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    // Set explicitly so that a right-to-left parent never passes its direction on.
    setLayoutDirection(Qt::LeftToRight);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Typing by an input method (fcitx, ibus) finds items too.
    setAttribute(Qt::WA_InputMethodEnabled);
    // Fingers come as touch events, and drive the list's scroller, made
    // here to live as long as the list; see Private::touch.
    setAttribute(Qt::WA_AcceptTouchEvents);
    QScroller::scroller(this);
    varn::platform::CheckListAccessibility::attach(this);
}

TVarnCheckListBox20::~TVarnCheckListBox20()
{
    d->hideKeyboardTip();
    // Assistive technology lets go of the items while they still exist.
    varn::platform::CheckListAccessibility::detach(this);
}

int TVarnCheckListBox20::count() const
{
    return int(d->names.size());
}

QString TVarnCheckListBox20::item(int index) const
{
    return itemText(index).toString();
}

QStringView TVarnCheckListBox20::itemText(int index) const
{
    return d->isValid(index) ? d->names.at(index) : QStringView();
}

bool TVarnCheckListBox20::checked(int index) const
{
    return d->isValid(index) && d->checks[size_t(index)];
}

void TVarnCheckListBox20::setChecked(int index, bool checked)
{
    if (!d->isValid(index) || d->checks[size_t(index)] == checked)
        return;
    d->checks[size_t(index)] = checked;
    if (isVisible())
        update(itemRect(index));
    Q_EMIT checkedChanged(index, checked);
}

int TVarnCheckListBox20::itemIndex() const
{
    return d->itemIndex;
}

void TVarnCheckListBox20::setItemIndex(int index)
{
    if (!d->isValid(index))
        index = -1;
    if (index >= 0)
        scrollToItem(index);
    if (index == d->itemIndex)
        return;
    const int previous = std::exchange(d->itemIndex, index);
    update();
    Q_EMIT itemIndexChanged(index);
    Q_EMIT currentChanged(index, previous);
}

QRect TVarnCheckListBox20::itemRect(int index) const
{
    return d->isValid(index) ? d->geometry().cellRect(index) : QRect();
}

int TVarnCheckListBox20::itemAtPos(QPoint pos) const
{
    return d->geometry().indexAt(pos);
}

int TVarnCheckListBox20::heightForRows(int rows) const
{
    return 2 * d->borderWidth + rows * d->itemHeight + d->scrollBar->sizeHint().height();
}

int TVarnCheckListBox20::checkWidth() const
{
    return d->indicatorSide() + 2 * kCheckMargin;
}

QRect TVarnCheckListBox20::checkZoneRect(int index) const
{
    return d->isValid(index) ? d->geometry().checkZoneRect(index) : QRect();
}

bool TVarnCheckListBox20::isInCheckZone(QPoint pos) const
{
    return checkZoneRect(itemAtPos(pos)).contains(pos);
}

void TVarnCheckListBox20::scrollToItem(int index)
{
    if (!d->isValid(index))
        return;
    d->revealIndex = index;
    d->syncScrollBar();
}

void TVarnCheckListBox20::clear()
{
    // The cut names keep the names until the list is painted again, and
    // their texts for them if they come back.
    d->cutNames.namesCleared(std::exchange(d->names, {}));
    d->checks.clear();
    d->typeAhead.namesCleared();
    d->keysBuilder.stop();
    d->endSearch();
    d->revealIndex = -1;
    // A flick of the old items ends with them.
    QScroller::scroller(this)->stop();
    d->scrollBar->setValue(0);
    d->scheduleSync();
    update();
    setItemIndex(-1);
    Q_EMIT itemsChanged();
}

void TVarnCheckListBox20::addItem(const QString &text)
{
    d->names.append(text);
    d->checks.push_back(false);
    d->cutNames.namesChanged();
    d->scheduleSync();
    update();
    Q_EMIT itemsChanged();
}

void TVarnCheckListBox20::addItems(const QStringList &texts)
{
    addItems(PackedTexts(texts));
}

void TVarnCheckListBox20::addItems(PackedTexts texts)
{
    if (d->names.isEmpty())
        d->names = std::move(texts);
    else
        d->names.append(texts);
    d->checks.resize(size_t(d->names.size()), false);
    d->cutNames.namesChanged();
    d->syncScrollBar();
    update();
    Q_EMIT itemsChanged();
}

void TVarnCheckListBox20::pressSpaceOn(int index)
{
    if (!d->isValid(index))
        return;
    setItemIndex(index);
    Q_EMIT keyDown(Qt::Key_Space, Qt::NoModifier);
    d->reportTyped(QLatin1Char(' '));
}

int TVarnCheckListBox20::columns() const
{
    return d->columns;
}

void TVarnCheckListBox20::setColumns(int columns)
{
    d->columns = std::max(1, columns);
    d->relayout();
}

int TVarnCheckListBox20::itemHeight() const
{
    return d->itemHeight;
}

void TVarnCheckListBox20::setItemHeight(int height)
{
    d->itemHeight = std::max(1, height);
    d->relayout();
}

void TVarnCheckListBox20::changeScale(int multiplier, int divisor)
{
    d->scale = d->scale * multiplier / divisor;
    setItemHeight(varn::platform::FormScaling::mulDiv(itemHeight(), multiplier, divisor));
}

QColor TVarnCheckListBox20::borderColor() const
{
    return d->borderColor;
}

void TVarnCheckListBox20::setBorderColor(const QColor &color)
{
    d->borderColor = color;
    update();
}

int TVarnCheckListBox20::borderWidth() const
{
    return d->borderWidth;
}

void TVarnCheckListBox20::setBorderWidth(int width)
{
    d->borderWidth = std::max(0, width);
    d->relayout();
}

bool TVarnCheckListBox20::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
        if (d->syncPending)
            d->relayout();
        return true;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return d->touch(static_cast<QTouchEvent *>(event)) || QWidget::event(event);
    case QEvent::ScrollPrepare:
        d->prepareScrolling(static_cast<QScrollPrepareEvent *>(event));
        return true;
    case QEvent::Scroll:
        d->scrollTo(static_cast<QScrollEvent *>(event)->contentPos());
        return true;
    case QEvent::ToolTip: {
        const auto *help = static_cast<QHelpEvent *>(event);
        const int index = itemAtPos(help->pos());
        if (index >= 0) {
            QToolTip::showText(help->globalPos(), item(index), this, itemRect(index));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

void TVarnCheckListBox20::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const CheckListGeometry g = d->geometry();
    painter.fillRect(rect(), d->borderColor);
    painter.fillRect(rect().adjusted(d->borderWidth, d->borderWidth, -d->borderWidth, -d->borderWidth), palette().base());
    painter.setClipRect(g.client() & event->rect());
    d->updateCutNames(g);

    // Only the cells on screen.
    const auto [firstIndex, endIndex] = g.visibleRange();
    const CheckListItemPainter::Cell zone{QRect(), checkWidth(), d->indicatorSide(), kTextMargin};
    for (int index = firstIndex; index < endIndex; ++index)
        d->paintItem(painter, g, zone, index);
    if (const SearchIndicator indicator = d->searchIndicator(); indicator.isShown())
        indicator.paint(painter, palette(), d->searchIndicatorRect(g));
    // What is on screen first; the keys for typing in the time left over.
    if (d->typeAhead.keysPending())
        d->keysBuilder.start(0, this);
}

void TVarnCheckListBox20::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    d->syncScrollBar();
}

void TVarnCheckListBox20::mousePressEvent(QMouseEvent *event)
{
    // QWidget passes double clicks on to here: the second press of a double
    // click arrives only as a double-click event, so each physical press is
    // handled exactly once.
    event->accept();
    d->press(event->button(), event->modifiers(), event->position().toPoint());
}

void TVarnCheckListBox20::keyPressEvent(QKeyEvent *event)
{
    Q_EMIT keyDown(event->key(), event->modifiers());
    bool handled = false;
    if (const std::optional<int> target = d->geometry().navigationTarget(d->itemIndex, event->key())) {
        setItemIndex(*target);
        d->updateKeyboardTip();
        d->endSearch();
        handled = true;
    } else if (event->key() == Qt::Key_Backspace && d->typeAhead.isActive()) {
        d->searchBack();
        handled = true;
    }
    QString typed;
    const QString text = event->text();
    for (const QChar character : text) {
        if (!character.isPrint())
            continue;
        handled = true;
        if (d->reportTyped(character))
            typed += character;
    }
    if (!typed.isEmpty())
        d->searchTyped(typed);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape)
        d->endSearch();
    if (handled)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void TVarnCheckListBox20::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    d->wheelRemainder += delta.y() != 0 ? delta.y() : delta.x();
    const int steps = d->wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
    d->wheelRemainder -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0) {
        d->syncScrollBar();
        d->scrollBar->setValue(d->scrollBar->value() - steps);
    }
    event->accept();
}

void TVarnCheckListBox20::inputMethodEvent(QInputMethodEvent *event)
{
    // What is being composed only shows; what is committed is looked for.
    d->preedit = event->preeditString();
    if (!event->commitString().isEmpty())
        d->searchTyped(event->commitString());
    update();
    event->accept();
}

QVariant TVarnCheckListBox20::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        // The input method's candidates go beside the search indicator.
        return d->searchIndicatorRect(d->geometry());
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void TVarnCheckListBox20::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == d->searchExpiry.timerId()) {
        d->endSearch();
        return;
    }
    if (event->timerId() == d->keysBuilder.timerId()) {
        d->typeAhead.buildSomeKeys(kKeysPerSlice);
        if (!d->typeAhead.keysPending())
            d->keysBuilder.stop();
        return;
    }
    QWidget::timerEvent(event);
}

void TVarnCheckListBox20::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    d->applyReveal();
}

void TVarnCheckListBox20::focusInEvent(QFocusEvent *)
{
    // The current item looks different with the focus and nothing else
    // does: no repaint of the whole list, as QWidget would have, so that a
    // list that takes the focus as its window opens paints no second frame.
    update(itemRect(d->itemIndex));
}

void TVarnCheckListBox20::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    d->hideKeyboardTip();
    d->endSearch();
    update();
}

void TVarnCheckListBox20::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::LayoutDirectionChange:
        if (layoutDirection() != Qt::LeftToRight)
            setLayoutDirection(Qt::LeftToRight);
        break;
    case QEvent::StyleChange:
    case QEvent::FontChange:
        d->relayout();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}
