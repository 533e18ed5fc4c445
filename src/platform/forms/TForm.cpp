// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "TForm.h"

#include "Application.h"
#include "FocusObjectLink.h"
#include "FormAccessibility.h"
#include "InvalidOperation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWindow>

namespace varn::platform {

class TForm::Private
{
public:
    explicit Private(TForm *owner)
        : q(owner)
    {
    }

    // Keys go to the focused control first; only an application filter sees
    // them before it does. It is there only while the form is visible, so the
    // host's events never pass through a hidden form.
    void updateKeyFilter()
    {
        const bool wanted = keyPreview && q->isVisible();
        if (wanted == keyFilterInstalled)
            return;
        keyFilterInstalled = wanted;
        if (wanted)
            qApp->installEventFilter(q);
        else
            qApp->removeEventFilter(q);
    }

    TForm *const q;
    FormAccessibility accessibility;
    bool keyFilterInstalled = false;
    QPointer<QWindow> transientParent;
    int modalResult = mrNone;
    bool keyPreview = false;
    bool redeliveringKey = false;
    bool changingFlags = false;
    QEventLoop *modalLoop = nullptr;
    bool inModalRun = false;
    NotifyEvent onShow;
    NotifyEvent onClose;
    KeyEvent onKeyDown;
};

TForm::TForm(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , d(std::make_unique<Private>(this))
{
    // A form of a plug-in never decides that the host application quits.
    setAttribute(Qt::WA_QuitOnClose, false);
}

TForm::~TForm()
{
    if (d->keyFilterInstalled)
        qApp->removeEventFilter(this);
}

void TForm::runCreateHandler(const NotifyEvent &handler)
{
    if (handler)
        Application::guarded(handler);
}

int TForm::showModal()
{
    if (isVisible())
        throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    if (d->inModalRun)
        throw EInvalidOperation(QStringLiteral("The window is already in a modal run"));

    d->modalResult = mrNone;
    d->inModalRun = true;
    setWindowModality(Qt::ApplicationModal);
    const auto endRun = qScopeGuard([this] {
        d->inModalRun = false;
        hide();
        setWindowModality(Qt::NonModal);
    });

    showModeless();
    if (d->modalResult == mrNone) {
        QEventLoop loop;
        d->modalLoop = &loop;
        const auto forgetLoop = qScopeGuard([this] { d->modalLoop = nullptr; });
        loop.exec(QEventLoop::DialogExec);
    }
    // The application quitting ends every run as a cancel.
    if (d->modalResult == mrNone)
        d->modalResult = mrCancel;
    if (d->onClose)
        d->onClose();
    return d->modalResult;
}

void TForm::showModeless()
{
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    // The platform keeps a window within the size of the desktop, whatever
    // size it is given; a stored size of millions of pixels would otherwise
    // cost a backing store of gigabytes. Not before the form is shown: a
    // form laid out at its design size on a lower screen would be cut to it
    // under its controls, and its anchors would follow from the cut size.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setMaximumSize(screen->virtualSize());
    if (d->onShow)
        d->onShow();
    show();
    raise();
    activateWindow();
}

bool TForm::isInModalRun() const
{
    return d->inModalRun;
}

int TForm::modalResult() const
{
    return d->modalResult;
}

void TForm::setModalResult(int result)
{
    d->modalResult = result;
    if (result != mrNone && d->modalLoop)
        d->modalLoop->quit();
}

bool TForm::keyPreview() const
{
    return d->keyPreview;
}

void TForm::setKeyPreview(bool on)
{
    if (on == d->keyPreview)
        return;
    d->keyPreview = on;
    d->updateKeyFilter();
}

bool TForm::stayOnTop() const
{
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void TForm::setStayOnTop(bool on)
{
    if (on == stayOnTop())
        return;
    // Changing a window's flags hides it; a visible form comes straight back.
    const bool wasVisible = isVisible();
    QScopedValueRollback<bool> changing(d->changingFlags, true);
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (wasVisible)
        show();
}

QWindow *TForm::transientParentWindow() const
{
    return d->transientParent;
}

void TForm::setTransientParentWindow(QWindow *window)
{
    d->transientParent = window;
    if (QWindow *handle = windowHandle())
        handle->setTransientParent(window);
}

void TForm::setOnShow(NotifyEvent handler)
{
    d->onShow = std::move(handler);
}

void TForm::setOnClose(NotifyEvent handler)
{
    d->onClose = std::move(handler);
}

void TForm::setOnKeyDown(KeyEvent handler)
{
    d->onKeyDown = std::move(handler);
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || d->redeliveringKey || !d->onKeyDown || !isVisible())
        return QWidget::eventFilter(watched, event);
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || target->window() != this)
        return QWidget::eventFilter(watched, event);

    auto *key = static_cast<QKeyEvent *>(event);
    Application::guarded([&] { d->onKeyDown(key->key(), key->modifiers()); });
    // Deliver it ourselves, propagation to the parents included, so that the
    // form's handler sees each key once however far it travels.
    {
        QScopedValueRollback<bool> redelivering(d->redeliveringKey, true);
        QCoreApplication::sendEvent(target, event);
    }
    event->accept();
    return true;
}

void TForm::closeEvent(QCloseEvent *event)
{
    if (d->inModalRun) {
        // Closing a modal run is its cancel; the run closes the form itself.
        event->ignore();
        if (d->modalResult == mrNone)
            setModalResult(mrCancel);
        return;
    }
    if (d->onClose)
        Application::guarded(d->onClose);
    event->accept();
}

void TForm::showEvent(QShowEvent *event)
{
    d->updateKeyFilter();
    // A change of window flags may have made a new platform window.
    if (QWindow *handle = windowHandle())
        handle->setTransientParent(d->transientParent);
    QWidget::showEvent(event);
}

void TForm::changeEvent(QEvent *event)
{
    // A kept form is activated again at every show.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        keepOneFocusObjectLink(windowHandle());
    QWidget::changeEvent(event);
}

void TForm::hideEvent(QHideEvent *event)
{
    d->updateKeyFilter();
    // A modal run whose window was hidden under it would never end.
    if (d->inModalRun && !d->changingFlags && d->modalResult == mrNone && !event->spontaneous())
        setModalResult(mrCancel);
    QWidget::hideEvent(event);
}

} // namespace varn::platform
