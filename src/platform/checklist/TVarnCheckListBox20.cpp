// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "TVarnCheckListBox20.h"

#include "CheckListAccessibility.h"
#include "CheckListItemPainter.h"
#include "DistinctElision.h"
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
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int kCheckMargin = 2;
constexpr int kTextMargin = 2;
constexpr int kIndicatorPadding = 3;
// Search keys built in one idle slice, about a millisecond's work.
constexpr qsizetype kKeysPerSlice = 16384;
const QString ellipsis = QStringLiteral("…");

using varn::platform::PackedTexts;
namespace CheckListItemPainter = varn::platform::CheckListItemPainter;

// Where everything lies for the current size, item count and settings. It is
// cheap to compute, so queries compute it afresh instead of caching it.
struct Geometry
{
    QRect client;          // inside the border, above the scroll bar when shown
    int rows = 1;          // rows per column
    int cellWidth = 1;
    int totalColumns = 0;  // columns the items fill
    bool scrollBarShown = false;
    int scrollBarHeight = 0;
};

} // namespace

class TVarnCheckListBox20::Private
{
public:
    explicit Private(TVarnCheckListBox20 *owner);

    Geometry geometry() const;
    QRect cellRect(const Geometry &g, int index) const;
    // The width a name has in a cell, and the elision told of it.
    int textWidth(const Geometry &g) const;
    // The items with a cell on screen, the partly visible last column included.
    std::pair<int, int> visibleRange(const Geometry &g) const;
    // Tells the elision the width and works out the texts of the cells on
    // screen, all at once.
    void updateElision(const Geometry &g);
    int firstColumn() const { return scrollBar->value(); }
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
    std::optional<int> navigationTarget(int key) const;
    void paintItem(QPainter &painter, const Geometry &g, const CheckListItemPainter::Cell &zone, int index);
    // After the keyboard moved the current item: its whole name beside it
    // when the cell cuts it, else no tooltip of ours.
    void updateKeyboardTip();
    void hideKeyboardTip();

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
    bool searchShown() const { return typeAhead.isActive() || !preedit.isEmpty(); }
    // The search text and what an input method is composing, in a corner
    // of the list that does not cover the current item.
    QRect searchIndicatorRect(const Geometry &g) const;
    void paintSearchIndicator(QPainter &painter, const Geometry &g) const;
    // The characters of the current item's painted text that the search matches.
    std::pair<qsizetype, qsizetype> matchedInVisibleText(int index);

    TVarnCheckListBox20 *const q;
    QScrollBar *const scrollBar;
    PackedTexts names;
    std::vector<bool> checks;
    varn::platform::DistinctElision elision{names};
    int itemIndex = -1;
    int revealIndex = -1;
    bool keyboardTipShown = false;
    varn::platform::TypeAhead typeAhead{names};
    // Builds the search keys in idle time once the list has been painted.
    QBasicTimer keysBuilder;
    QElapsedTimer sinceTyped;
    QBasicTimer searchExpiry;
    QString preedit;
    int columns = 4;
    int itemHeight = 15;
    QColor borderColor{104, 104, 104};
    int borderWidth = 1;
    qreal scale = 1;
    bool syncPending = false;
    int wheelRemainder = 0;
};

TVarnCheckListBox20::Private::Private(TVarnCheckListBox20 *owner)
    : q(owner)
    , scrollBar(new QScrollBar(Qt::Horizontal, owner))
{
    scrollBar->hide();
    scrollBar->setSingleStep(1);
    QObject::connect(scrollBar, &QScrollBar::valueChanged, q, qOverload<>(&QWidget::update));
}

Geometry TVarnCheckListBox20::Private::geometry() const
{
    const int count = int(names.size());
    const auto rowsFor = [this](const QRect &client) { return std::max(1, client.height() / itemHeight); };
    const auto columnsFor = [count](int rows) { return (count + rows - 1) / rows; };

    Geometry g;
    g.client = q->rect().adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth);
    g.rows = rowsFor(g.client);
    g.totalColumns = columnsFor(g.rows);
    if (g.totalColumns > columns) {
        // The bar takes height away, so the columns are counted again below it.
        g.scrollBarShown = true;
        g.scrollBarHeight = scrollBar->sizeHint().height();
        g.client.setBottom(g.client.bottom() - g.scrollBarHeight);
        g.rows = rowsFor(g.client);
        g.totalColumns = columnsFor(g.rows);
    }
    g.cellWidth = std::max(1, g.client.width() / columns);
    return g;
}

QRect TVarnCheckListBox20::Private::cellRect(const Geometry &g, int index) const
{
    const int column = index / g.rows - firstColumn();
    const int row = index % g.rows;
    return QRect(g.client.left() + column * g.cellWidth, g.client.top() + row * itemHeight, g.cellWidth, itemHeight);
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
    const Geometry g = geometry();
    scrollBar->setGeometry(borderWidth, q->height() - borderWidth - g.scrollBarHeight,
                           q->width() - 2 * borderWidth, g.scrollBarHeight);
    scrollBar->setRange(0, std::max(0, g.totalColumns - columns));
    scrollBar->setPageStep(columns);
    scrollBar->setVisible(g.scrollBarShown);
    applyReveal();
}

void TVarnCheckListBox20::Private::applyReveal()
{
    if (!isValid(revealIndex))
        return;
    const int column = revealIndex / geometry().rows;
    if (column < firstColumn())
        scrollBar->setValue(column);
    else if (column >= firstColumn() + columns)
        scrollBar->setValue(column - columns + 1);
    if (q->isVisible())
        revealIndex = -1;
}

int TVarnCheckListBox20::Private::textWidth(const Geometry &g) const
{
    return g.cellWidth - q->checkWidth() - 2 * kTextMargin;
}

std::pair<int, int> TVarnCheckListBox20::Private::visibleRange(const Geometry &g) const
{
    const int visibleColumns = (g.client.width() + g.cellWidth - 1) / g.cellWidth;
    const int firstIndex = firstColumn() * g.rows;
    return {firstIndex, int(std::min<qint64>(names.size(), qint64(firstColumn() + visibleColumns) * g.rows))};
}

void TVarnCheckListBox20::Private::updateElision(const Geometry &g)
{
    elision.setFont(q->font(), textWidth(g));
    const auto [first, end] = visibleRange(g);
    elision.prepare(first, end);
}

void TVarnCheckListBox20::Private::updateKeyboardTip()
{
    updateElision(geometry());
    if (isValid(itemIndex) && q->hasFocus() && elision.isCut(itemIndex)) {
        const QRect cell = q->itemRect(itemIndex);
        QToolTip::showText(q->mapToGlobal(cell.bottomLeft()), q->item(itemIndex), q, cell);
        keyboardTipShown = true;
    } else {
        hideKeyboardTip();
    }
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

QRect TVarnCheckListBox20::Private::searchIndicatorRect(const Geometry &g) const
{
    const QString shown = typeAhead.text() + preedit;
    const QSize size(q->fontMetrics().horizontalAdvance(shown) + 2 * kIndicatorPadding + 2, itemHeight + 2);
    const QRect area = g.client.adjusted(1, 1, -1, -1);
    const QRect current = isValid(itemIndex) ? cellRect(g, itemIndex) : QRect();
    // Bottom right, else top right, else bottom left: never over the current item.
    for (const QPoint corner : {QPoint(area.right() - size.width() + 1, area.bottom() - size.height() + 1),
                                QPoint(area.right() - size.width() + 1, area.top()),
                                QPoint(area.left(), area.bottom() - size.height() + 1)}) {
        const QRect rect(corner, size);
        if (!rect.intersects(current))
            return rect;
    }
    return QRect(QPoint(area.right() - size.width() + 1, area.bottom() - size.height() + 1), size);
}

void TVarnCheckListBox20::Private::paintSearchIndicator(QPainter &painter, const Geometry &g) const
{
    const QRect rect = searchIndicatorRect(g);
    const QPalette &palette = q->palette();
    painter.save();
    painter.setClipRect(g.client);
    painter.fillRect(rect, palette.toolTipBase());
    painter.setPen(palette.color(QPalette::Highlight));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.setPen(palette.color(QPalette::ToolTipText));
    const QRect textRect = rect.adjusted(kIndicatorPadding + 1, 0, -kIndicatorPadding - 1, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, typeAhead.text() + preedit);
    if (!preedit.isEmpty()) {
        // What the input method is composing is underlined, as input fields show it.
        const QFontMetrics metrics = q->fontMetrics();
        const int left = textRect.left() + metrics.horizontalAdvance(typeAhead.text());
        const int y = std::min(textRect.bottom(), textRect.top() + (textRect.height() - metrics.height()) / 2 + metrics.ascent() + 1);
        painter.drawLine(left, y, left + metrics.horizontalAdvance(preedit), y);
    }
    painter.restore();
}

std::pair<qsizetype, qsizetype> TVarnCheckListBox20::Private::matchedInVisibleText(int index)
{
    const auto [start, length] = typeAhead.matchedPart(index);
    if (length == 0)
        return {0, 0};
    const QStringView name = names.at(index);
    const QString &shown = elision.visibleText(index);
    if (shown == name)
        return {start, length};
    // A cut name shows its beginning and its end around the ellipsis.
    const qsizetype kept = shown.indexOf(ellipsis);
    const qsizetype endKept = shown.size() - kept - 1;
    if (start + length <= kept)
        return {start, length};
    if (start >= name.size() - endKept)
        return {start - (name.size() - endKept) + kept + 1, length};
    return {0, 0};
}

void TVarnCheckListBox20::Private::hideKeyboardTip()
{
    if (!keyboardTipShown)
        return;
    keyboardTipShown = false;
    QToolTip::hideText();
}

void TVarnCheckListBox20::Private::relayout()
{
    syncScrollBar();
    q->update();
}


std::optional<int> TVarnCheckListBox20::Private::navigationTarget(int key) const
{
    const int last = int(names.size()) - 1;
    const int rows = geometry().rows;
    int target = 0;
    switch (key) {
    case Qt::Key_Up: target = itemIndex - 1; break;
    case Qt::Key_Down: target = itemIndex + 1; break;
    case Qt::Key_Left: target = itemIndex - rows; break;
    case Qt::Key_Right: target = itemIndex + rows; break;
    case Qt::Key_PageUp: target = itemIndex - columns * rows; break;
    case Qt::Key_PageDown: target = itemIndex + columns * rows; break;
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_End: target = last; break;
    default: return std::nullopt;
    }
    if (last < 0)
        return -1;
    if (itemIndex < 0 && key != Qt::Key_End)
        return 0;
    return std::clamp(target, 0, last);
}

// zone: the check-box zone and text margins every cell shares.
void TVarnCheckListBox20::Private::paintItem(QPainter &painter, const Geometry &g, const CheckListItemPainter::Cell &zone,
                                             int index)
{
    CheckListItemPainter::Cell cell = zone;
    cell.rect = cellRect(g, index);
    const bool current = index == itemIndex;
    const CheckListItemPainter::State state{checks[size_t(index)], current, q->hasFocus(),
                                            current ? matchedInVisibleText(index) : std::pair<qsizetype, qsizetype>{}};
    const QPalette &palette = q->palette();
    const QString &text = elision.visibleText(index);
    CheckListItemPainter::paint(painter, palette, cell, state, text);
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
    return d->isValid(index) ? d->cellRect(d->geometry(), index) : QRect();
}

int TVarnCheckListBox20::itemAtPos(QPoint pos) const
{
    const Geometry g = d->geometry();
    if (!g.client.contains(pos))
        return -1;
    const int row = (pos.y() - g.client.top()) / d->itemHeight;
    if (row >= g.rows)
        return -1;
    const int column = d->firstColumn() + (pos.x() - g.client.left()) / g.cellWidth;
    const int index = column * g.rows + row;
    return d->isValid(index) ? index : -1;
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
    const QRect cell = itemRect(index);
    return QRect(cell.topLeft(), QSize(std::min(checkWidth(), cell.width()), cell.height()));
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
    // The elision keeps the names until the list is painted again, and its
    // texts for them if they come back.
    d->elision.namesCleared(std::exchange(d->names, {}));
    d->checks.clear();
    d->typeAhead.namesCleared();
    d->keysBuilder.stop();
    d->endSearch();
    d->revealIndex = -1;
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
    d->elision.namesChanged();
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
    d->elision.namesChanged();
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
    const Geometry g = d->geometry();
    painter.fillRect(rect(), d->borderColor);
    painter.fillRect(rect().adjusted(d->borderWidth, d->borderWidth, -d->borderWidth, -d->borderWidth),
                     palette().base());
    painter.setClipRect(g.client & event->rect());
    d->updateElision(g);

    // Only the cells on screen.
    const auto [firstIndex, endIndex] = d->visibleRange(g);
    const CheckListItemPainter::Cell zone{QRect(), checkWidth(), d->indicatorSide(), kTextMargin};
    for (int index = firstIndex; index < endIndex; ++index)
        d->paintItem(painter, g, zone, index);
    if (d->searchShown())
        d->paintSearchIndicator(painter, g);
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
    const QPoint pos = event->position().toPoint();
    event->accept();
    d->endSearch();
    Q_EMIT mouseDown(event->button(), event->modifiers(), pos);
    if (event->button() != Qt::LeftButton)
        return;
    // Looked up after the signal: its receiver may have changed the list.
    const int index = itemAtPos(pos);
    if (index < 0)
        return;
    // Decided before setItemIndex, which may scroll the item.
    const bool inCheckZone = isInCheckZone(pos);
    d->hideKeyboardTip();
    setItemIndex(index);
    if (inCheckZone && d->isValid(index)) {
        setChecked(index, !checked(index));
        Q_EMIT clickCheck(index);
    }
}

void TVarnCheckListBox20::keyPressEvent(QKeyEvent *event)
{
    Q_EMIT keyDown(event->key(), event->modifiers());
    bool handled = false;
    if (const std::optional<int> target = d->navigationTarget(event->key())) {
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
