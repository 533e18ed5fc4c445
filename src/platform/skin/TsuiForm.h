// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_TSUIFORM_H
#define VARN_PLATFORM_TSUIFORM_H

#include "ScalableControl.h"
#include "TsuiUIStyle.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <memory>

namespace varn::platform {

// The skinned frame inside a frameless top-level window: a border, a title
// bar with the caption, a control-box button and a close button, and the
// body on which the window's controls sit.
//
// Placed in a window, it makes that window frameless and takes over what the
// native frame did: the close button and the control box's "关闭(&C)" close
// the window, dragging the title bar moves it and dragging the border resizes
// it (where the platform lets a window be placed: under Wayland only the
// compositor's own move is used). Its visual style is passed on to every
// TsuiButton inside it.
//
// The title buttons are child widgets named "suiCloseButton" and
// "suiControlBoxButton"; the control box's menu is "suiControlBoxMenu".
class TsuiForm : public QWidget, public ScalableControl
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(bool titleBarVisible READ isTitleBarVisible WRITE setTitleBarVisible)
    Q_PROPERTY(bool controlBoxVisible READ isControlBoxVisible WRITE setControlBoxVisible)
    Q_PROPERTY(bool closeButtonVisible READ isCloseButtonVisible WRITE setCloseButtonVisible)
    Q_PROPERTY(QFont titleFont READ titleFont WRITE setTitleFont)
    Q_PROPERTY(QColor frameColor READ frameColor WRITE setFrameColor)
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(QColor bodyColor READ bodyColor WRITE setBodyColor)
    Q_PROPERTY(TsuiUIStyle uiStyle READ uiStyle WRITE setUIStyle)
    Q_PROPERTY(int titleBarHeight READ titleBarHeight)

public:
    explicit TsuiForm(QWidget *parent = nullptr);
    ~TsuiForm() override;

    QString caption() const;
    void setCaption(const QString &caption);
    bool isTitleBarVisible() const;
    void setTitleBarVisible(bool visible);
    bool isControlBoxVisible() const;
    void setControlBoxVisible(bool visible);
    bool isCloseButtonVisible() const;
    void setCloseButtonVisible(bool visible);
    // The caption's font; the caption is always white.
    QFont titleFont() const;
    void setTitleFont(const QFont &font);
    QColor frameColor() const;
    void setFrameColor(const QColor &color);
    int borderWidth() const;
    void setBorderWidth(int width);
    QColor bodyColor() const;
    void setBodyColor(const QColor &color);
    TsuiUIStyle uiStyle() const;
    void setUIStyle(TsuiUIStyle style);

    // Height of the title bar band, from the title font; 0 when it is hidden.
    int titleBarHeight() const;

    // The title font scales with the form.
    void changeScale(int multiplier, int divisor) override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::platform

#endif
