// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_TFORM_H
#define VARN_PLATFORM_TFORM_H

#include <QWidget>

class QWindow;

#include <functional>
#include <memory>

namespace varn::platform {

// A top-level form with the semantics the picker was designed for:
// - showModal() runs a nested event loop until an outcome is set or the
//   window is closed (which means Cancel), then closes the form and returns
//   the outcome; showModeless() shows it and returns at once, and an outcome
//   set then closes nothing;
// - the show handler runs each time the form goes from hidden to visible and
//   the close handler on every close, which hides the form;
// - with key preview the key-down handler sees every key before the
//   focused control does, through an application event filter that is
//   installed only while the form is visible.
// There is no QDialog behind it, so Escape and Enter mean nothing by
// themselves; to assistive technology it is a dialog all the same (see
// FormAccessibility). Handlers that run from the event loop are guarded: a
// failure there goes to the application error handler. Handlers run by
// showModal() itself (show, and close at the end of the run) fail to its
// caller.
class TForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int modalResult READ modalResult WRITE setModalResult)
    Q_PROPERTY(bool keyPreview READ keyPreview WRITE setKeyPreview)
    Q_PROPERTY(bool stayOnTop READ stayOnTop WRITE setStayOnTop)
    Q_PROPERTY(bool inModalRun READ isInModalRun)

public:
    enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

    using NotifyEvent = std::function<void()>;
    using KeyEvent = std::function<void(int key, Qt::KeyboardModifiers modifiers)>;

    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    // Throws EInvalidOperation when the form is already visible.
    int showModal();
    void showModeless();
    bool isInModalRun() const;

    int modalResult() const;
    void setModalResult(int result);

    bool keyPreview() const;
    void setKeyPreview(bool on);
    bool stayOnTop() const;
    void setStayOnTop(bool on);
    // The window the form stays above, as a dialog stays above its parent,
    // on every platform (Wayland ignores stay-on-top). Kept as a weak
    // reference: a window that goes away leaves the form without one.
    QWindow *transientParentWindow() const;
    void setTransientParentWindow(QWindow *window);

    void setOnShow(NotifyEvent handler);
    void setOnClose(NotifyEvent handler);
    void setOnKeyDown(KeyEvent handler);

protected:
    // Runs the create handler as the form's creation does: a failure is
    // reported to the application error handler and creation goes on.
    static void runCreateHandler(const NotifyEvent &handler);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::platform

#endif
