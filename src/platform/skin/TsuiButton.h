// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_TSUIBUTTON_H
#define VARN_PLATFORM_TSUIBUTTON_H

#include "TsuiUIStyle.h"

#include <QPushButton>

#include <memory>

namespace varn::platform {

// A push button painted from the look of its visual style, which the
// TsuiForm around it passes on. The caption's '&' marks its accelerator
// ("确定(&O)": Alt+O clicks it at once, not after a press animation whose
// pending click could reach whatever the window shows next), shown
// underlined; its accessible name is the caption it was made with, without
// the accelerator ("确定").
//
// Return and keypad Enter click it while it has the focus, as Space does and
// as the buttons of every dialog do. It is never a default button: Enter
// elsewhere in a dialog does not press it, the window decides what that means.
class TsuiButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(TsuiUIStyle uiStyle READ uiStyle WRITE setUIStyle)

public:
    explicit TsuiButton(QWidget *parent = nullptr);
    explicit TsuiButton(const QString &caption, QWidget *parent = nullptr);
    ~TsuiButton() override;

    TsuiUIStyle uiStyle() const;
    void setUIStyle(TsuiUIStyle style);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::platform

#endif
