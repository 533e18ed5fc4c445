// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "TsuiForm.h"

#include "FormScaling.h"
#include "WindowSystem.h"

#include "TsuiButton.h"
#include "TsuiLook.h"
#include "TsuiTitleButton.h"

#include <QChildEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace varn::platform {

// Paints a window's border, title band and body, and turns mouse presses on them into moves and
// resizes of the top-level window. The private class holds the state; a setter stores its value
// there, then lays out the title buttons, rebuilds the palette or just repaints, as the value
// requires. Layout, painting and hit testing share titleBarRect(), so they agree on where the band
// is. A press first offers the drag to the window system; only if that declines does the form
// record a drag of its own, which mouse moves apply and the release ends.
class TsuiForm::Private
{
public:
    explicit Private(TsuiForm *owner);

    QRect titleBarRect() const;
    Qt::Edges edgesAt(QPoint pos) const;
    void layoutTitleButtons();
    void titleBarChanged();
    void applyPalette();
    void makeWindowFrameless();
    void updateCursor(QPoint pos);
    void startMove(QPoint globalPos);
    void startResize(Qt::Edges edges, QPoint globalPos);
    void dragTo(QPoint globalPos);

    TsuiForm *q;
    QString caption;
    bool titleBarVisible = true;
    bool controlBoxVisible = true;
    bool closeButtonVisible = true;
    QFont titleFont;
    QColor frameColor{0, 44, 200};
    int borderWidth = 3;
    QColor bodyColor{239, 235, 222};
    TsuiUIStyle style = TsuiUIStyle::WinXP;
    // The two buttons and the menu are children of the form, which deletes them; these pointers do
    // not own them.
    TsuiTitleButton *closeButton;
    TsuiTitleButton *controlBoxButton;
    QMenu *controlBoxMenu;

    // Moving and resizing by hand, where the platform cannot do it for us.
    enum class Drag { None, Move, Resize };
    // The three fields below have meaning only while this is not None, and dragEdges only for
    // Resize.
    Drag drag = Drag::None;
    Qt::Edges dragEdges;
    QPoint dragStartGlobal;
    // Frame geometry for a move, since QWidget::move() places the frame, but client geometry for a
    // resize, since setGeometry() takes that.
    QRect dragStartGeometry;
};

// Runs while the form's d is still being made, so nothing here may call a form method that reads
// d. Layout needs titleBarHeight(), which does, and so waits for the form's constructor body.
TsuiForm::Private::Private(TsuiForm *owner)
    : q(owner)
    , titleFont(owner->font())
    , closeButton(new TsuiTitleButton(TsuiTitleButton::Glyph::Close, owner))
    , controlBoxButton(new TsuiTitleButton(TsuiTitleButton::Glyph::ControlBox, owner))
    , controlBoxMenu(new QMenu(owner))
{
    closeButton->setObjectName(QStringLiteral("suiCloseButton"));
    controlBoxButton->setObjectName(QStringLiteral("suiControlBoxButton"));
    controlBoxMenu->setObjectName(QStringLiteral("suiControlBoxMenu"));
    // Drawn as glyphs only, so a screen reader needs their words.
    closeButton->setAccessibleName(QStringLiteral("关闭"));
    closeButton->setAccessibleDescription(QStringLiteral("关闭窗口"));
    controlBoxButton->setAccessibleName(QStringLiteral("控制菜单"));
    controlBoxButton->setAccessibleDescription(QStringLiteral("打开窗口的控制菜单"));
    controlBoxMenu->addAction(QStringLiteral("关闭(&C)"), owner, [owner] { owner->window()->close(); });
    QObject::connect(closeButton, &QAbstractButton::clicked, owner, [owner] { owner->window()->close(); });
    // popup() returns at once and leaves the menu open below the button, its corner at the
    // button's lower left.
    QObject::connect(controlBoxButton, &QAbstractButton::clicked, owner,
                     [this] { controlBoxMenu->popup(controlBoxButton->mapToGlobal(QPoint(0, controlBoxButton->height()))); });
}

// In the form's coordinates, inside the border. With the title bar hidden the height is 0, so the
// rectangle is empty and contains no point.
QRect TsuiForm::Private::titleBarRect() const
{
    return QRect(borderWidth, borderWidth, q->width() - 2 * borderWidth, q->titleBarHeight());
}

// A corner sets two flags. For a form 300 wide with a border of 3, x from 0 to 2 is the left edge
// and 297 to 299 the right. With a border of 0 no point inside the form is on an edge.
Qt::Edges TsuiForm::Private::edgesAt(QPoint pos) const
{
    Qt::Edges edges;
    edges.setFlag(Qt::LeftEdge, pos.x() < borderWidth);
    edges.setFlag(Qt::RightEdge, pos.x() >= q->width() - borderWidth);
    edges.setFlag(Qt::TopEdge, pos.y() < borderWidth);
    edges.setFlag(Qt::BottomEdge, pos.y() >= q->height() - borderWidth);
    return edges;
}

void TsuiForm::Private::layoutTitleButtons()
{
    const QRect bar = titleBarRect();
    // A band 25 high gives buttons of 18, a margin of 3 and a gap of 2. In a form 300 wide with a
    // border of 3, the close button then starts at x 276 and the control box at 256.
    const int side = bar.height() * 3 / 4;
    const int margin = (bar.height() - side) / 2;
    const int gap = qMax(2, side / 8);
    // QRect::right() is the last column inside, so one is added to get the edge just past it.
    int right = bar.right() + 1 - margin;
    // Placed from the right, the close button first; a hidden button takes no room, so the other
    // moves up into its place.
    for (TsuiTitleButton *button : {closeButton, controlBoxButton}) {
        const bool wanted = button == closeButton ? closeButtonVisible : controlBoxVisible;
        button->setVisible(titleBarVisible && wanted);
        // isHidden() and not isVisible(): a child of a window not yet shown is never visible, and
        // would get no place before the first show.
        if (button->isHidden())
            continue;
        button->setGeometry(right - side, bar.top() + margin, side, side);
        right -= side + gap;
    }
}

// For changes that alter the band's height or its buttons. The form paints band, caption and body
// itself, so it needs a repaint besides the layout.
void TsuiForm::Private::titleBarChanged()
{
    layoutTitleButtons();
    q->update();
}

// Every colour of the controls on the body comes from the skin, each role
// set, so that none of the host's palette (dark or light) mixes in: what the
// style's look gives, and what Qt works out from the body colour for the
// rest (a scroll bar's shades, disabled text, tooltips).
void TsuiForm::Private::applyPalette()
{
    const TsuiLook look = lookOf(style);
    QPalette palette(bodyColor, bodyColor);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, look.base);
        palette.setColor(group, QPalette::Highlight, look.highlight);
        palette.setColor(group, QPalette::HighlightedText, look.highlightedText);
        palette.setColor(group, QPalette::Link, look.highlight);
        palette.setColor(group, QPalette::LinkVisited, look.highlight);
    }
    // Disabled is left out, so that its text keeps the shade derived by the constructor and still
    // looks different from enabled text.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Text, look.text);
    q->setPalette(palette);
}

// Does nothing for a form that is itself the window, or once the flag is set, so it can run at
// every change of parent.
void TsuiForm::Private::makeWindowFrameless()
{
    QWidget *window = q->window();
    if (window == q || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return;
    // Changing the flags hides a window; a shown one is shown again.
    const bool wasVisible = window->isVisible();
    window->setWindowFlag(Qt::FramelessWindowHint);
    if (wasVisible)
        window->show();
}

void TsuiForm::Private::updateCursor(QPoint pos)
{
    const Qt::Edges edges = edgesAt(pos);
    // The corners are compared whole and first, because the single-edge tests below match a corner
    // too.
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
        q->setCursor(Qt::SizeFDiagCursor);
    else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
        q->setCursor(Qt::SizeBDiagCursor);
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        q->setCursor(Qt::SizeHorCursor);
    else if (edges)
        q->setCursor(Qt::SizeVerCursor);
    else
        q->unsetCursor();
}

void TsuiForm::Private::startMove(QPoint globalPos)
{
    QWindow *handle = q->window()->windowHandle();
    // Once the system has taken the move, drag stays None and later mouse moves leave the window
    // alone.
    if (handle && handle->startSystemMove())
        return;
    // Where the compositor places windows, move() changes nothing on screen
    // and geometry() would report a place the window is not at.
    if (!WindowSystem::canPlaceTopLevelWindows())
        return;
    drag = Drag::Move;
    dragStartGlobal = globalPos;
    dragStartGeometry = q->window()->frameGeometry();
}

void TsuiForm::Private::startResize(Qt::Edges edges, QPoint globalPos)
{
    QWindow *handle = q->window()->windowHandle();
    if (handle && handle->startSystemResize(edges))
        return;
    drag = Drag::Resize;
    dragEdges = edges;
    dragStartGlobal = globalPos;
    dragStartGeometry = q->window()->geometry();
}

// Works from the geometry at the press, not from the last step, so an overshoot past a size limit
// does not add up and the edge meets the mouse again where it left it.
void TsuiForm::Private::dragTo(QPoint globalPos)
{
    QWidget *window = q->window();
    const QPoint delta = globalPos - dragStartGlobal;
    if (drag == Drag::Move) {
        window->move(dragStartGeometry.topLeft() + delta);
        return;
    }
    // The dragged edges follow the mouse; the opposite ones stay put, and the
    // size stays within the window's limits.
    const QSize minimum = window->minimumSize().expandedTo(QSize(1, 1));
    const QSize maximum = window->maximumSize();
    QRect geometry = dragStartGeometry;
    // QRect::setLeft() keeps the right edge. A window at x 100, 300 wide, with its left edge
    // dragged 50 to the right gets width 250 and left 400 - 250 = 150; a minimum width of 280
    // would stop it at 120.
    if (dragEdges & Qt::LeftEdge)
        geometry.setLeft(geometry.right() + 1 - qBound(minimum.width(), geometry.width() - delta.x(), maximum.width()));
    if (dragEdges & Qt::RightEdge)
        geometry.setWidth(qBound(minimum.width(), geometry.width() + delta.x(), maximum.width()));
    if (dragEdges & Qt::TopEdge)
        geometry.setTop(geometry.bottom() + 1 - qBound(minimum.height(), geometry.height() - delta.y(), maximum.height()));
    if (dragEdges & Qt::BottomEdge)
        geometry.setHeight(qBound(minimum.height(), geometry.height() + delta.y(), maximum.height()));
    window->setGeometry(geometry);
}

TsuiForm::TsuiForm(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<Private>(this))
{
    // Without tracking, moves arrive only while a button is held, and the resize cursors would not
    // show on hover.
    setMouseTracking(true);
    d->applyPalette();
    d->layoutTitleButtons();
    // A parent passed to QWidget's constructor is set before this class's event() can be reached,
    // so the window is handled here as well.
    d->makeWindowFrameless();
}

// Defined here, where Private is complete, as unique_ptr needs to delete it.
TsuiForm::~TsuiForm() = default;

QString TsuiForm::caption() const
{
    return d->caption;
}

void TsuiForm::setCaption(const QString &caption)
{
    d->caption = caption;
    update();
}

bool TsuiForm::isTitleBarVisible() const
{
    return d->titleBarVisible;
}

void TsuiForm::setTitleBarVisible(bool visible)
{
    d->titleBarVisible = visible;
    d->titleBarChanged();
}

// The stored choice, which stays true while a hidden title bar hides the button too.
bool TsuiForm::isControlBoxVisible() const
{
    return d->controlBoxVisible;
}

void TsuiForm::setControlBoxVisible(bool visible)
{
    d->controlBoxVisible = visible;
    d->titleBarChanged();
}

bool TsuiForm::isCloseButtonVisible() const
{
    return d->closeButtonVisible;
}

void TsuiForm::setCloseButtonVisible(bool visible)
{
    d->closeButtonVisible = visible;
    d->titleBarChanged();
}

QFont TsuiForm::titleFont() const
{
    return d->titleFont;
}

// The band's height comes from this font, so the buttons are sized and placed again.
void TsuiForm::setTitleFont(const QFont &font)
{
    d->titleFont = font;
    d->titleBarChanged();
}

QColor TsuiForm::frameColor() const
{
    return d->frameColor;
}

void TsuiForm::setFrameColor(const QColor &color)
{
    d->frameColor = color;
    update();
}

int TsuiForm::borderWidth() const
{
    return d->borderWidth;
}

void TsuiForm::setBorderWidth(int width)
{
    // A width of 0 leaves no border to resize by.
    d->borderWidth = qMax(0, width);
    d->titleBarChanged();
}

QColor TsuiForm::bodyColor() const
{
    return d->bodyColor;
}

void TsuiForm::setBodyColor(const QColor &color)
{
    d->bodyColor = color;
    d->applyPalette();
    update();
}

TsuiUIStyle TsuiForm::uiStyle() const
{
    return d->style;
}

// The frame and body colours stay as they were set. The search for buttons reaches every depth
// below the form; setting the current style again returns early and so does not touch them.
void TsuiForm::setUIStyle(TsuiUIStyle style)
{
    if (d->style == style)
        return;
    d->style = style;
    d->applyPalette();
    const TsuiLook look = lookOf(style);
    d->closeButton->setLook(look);
    d->controlBoxButton->setLook(look);
    const QList<TsuiButton *> buttons = findChildren<TsuiButton *>();
    for (TsuiButton *button : buttons)
        button->setUIStyle(style);
    update();
}

int TsuiForm::titleBarHeight() const
{
    if (!d->titleBarVisible)
        return 0;
    // The band is the caption's line plus a third of it above and below.
    const int line = QFontMetrics(d->titleFont).height();
    // Adding 2 rounds the third up: a line of 15 gives 15 + 2 * 5 = 25, one of 16 gives 16 + 2 * 6
    // = 28.
    return line + 2 * ((line + 2) / 3);
}

bool TsuiForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        d->makeWindowFrameless();
        break;
    // ChildAdded would come too early: it is sent while the child is still under construction,
    // when the cast to TsuiButton fails.
    case QEvent::ChildPolished:
        // A button added after the style was set takes it before it is shown.
        if (auto *button = qobject_cast<TsuiButton *>(static_cast<QChildEvent *>(event)->child()))
            button->setUIStyle(d->style);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TsuiForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Fills everything with the frame colour; the band and body painted over it leave just the
    // border showing.
    painter.fillRect(rect(), d->frameColor);

    const QRect bar = d->titleBarRect();
    const QRect body = rect().adjusted(d->borderWidth, d->borderWidth + bar.height(), -d->borderWidth, -d->borderWidth);
    painter.fillRect(body, d->bodyColor);
    if (bar.isEmpty())
        return;

    const TsuiLook look = lookOf(d->style);
    QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
    // A thin light rim along the top edge gives the band its rounded look.
    gradient.setColorAt(0, look.titleTop.lighter(135));
    gradient.setColorAt(0.15, look.titleTop);
    gradient.setColorAt(1, look.titleBottom);
    painter.fillRect(bar, gradient);

    // The caption ends before the leftmost button shown, or at the band's end when there is none.
    int captionRight = bar.right();
    for (const TsuiTitleButton *button : {d->closeButton, d->controlBoxButton}) {
        if (!button->isHidden())
            captionRight = qMin(captionRight, button->x());
    }
    const int padding = bar.height() / 4;
    // For a band 25 high at x 3 and a control box at 256, the padding is 6, so the caption runs
    // from x 9 for 241 pixels.
    const QRect captionBox(bar.left() + padding, bar.top(), captionRight - bar.left() - 2 * padding, bar.height());
    const QString shown = QFontMetrics(d->titleFont).elidedText(d->caption, Qt::ElideRight, captionBox.width());
    painter.setFont(d->titleFont);
    // The shadow goes first, one pixel down and right, so that the white caption lies over it.
    painter.setPen(look.titleBottom.darker(160));
    painter.drawText(captionBox.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, shown);
    painter.setPen(Qt::white);
    painter.drawText(captionBox, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

void TsuiForm::resizeEvent(QResizeEvent *event)
{
    // The buttons hang from the right edge, so each new width moves them.
    d->layoutTitleButtons();
    QWidget::resizeEvent(event);
}

void TsuiForm::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    const QPoint globalPos = event->globalPosition().toPoint();
    if (const Qt::Edges edges = d->edgesAt(pos))
        d->startResize(edges, globalPos);
    else if (d->titleBarRect().contains(pos))
        d->startMove(globalPos);
    // Accepted on the body as well, so a left press does not pass on to the parent widget.
    event->accept();
}

void TsuiForm::mouseMoveEvent(QMouseEvent *event)
{
    // Checking the button too keeps a plain hover from dragging the window if drag is still set.
    if (d->drag == Private::Drag::None || !event->buttons().testFlag(Qt::LeftButton)) {
        d->updateCursor(event->position().toPoint());
        QWidget::mouseMoveEvent(event);
        return;
    }
    d->dragTo(event->globalPosition().toPoint());
    event->accept();
}

void TsuiForm::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        d->drag = Private::Drag::None;
    QWidget::mouseReleaseEvent(event);
}

// QWidget's own handler would call mousePressEvent() and so start another drag.
void TsuiForm::mouseDoubleClickEvent(QMouseEvent *event)
{
    // No maximising or rolling up: a double click on the frame is ignored.
    event->accept();
}

// Going through the setter makes the band and its buttons follow the font; the border width does
// not scale.
void TsuiForm::changeScale(int multiplier, int divisor)
{
    setTitleFont(FormScaling::scaledFont(titleFont(), multiplier, divisor));
}

} // namespace varn::platform
