// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_TSUITITLEBUTTON_H
#define VARN_PLATFORM_TSUITITLEBUTTON_H

#include "TsuiLook.h"

#include <QAbstractButton>

#include <memory>

namespace varn::platform {

// One of the small square buttons at the right of a TsuiForm's title bar,
// drawn from the frame's look with hover and pressed states.
class TsuiTitleButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Glyph { Close, ControlBox };

    TsuiTitleButton(Glyph glyph, QWidget *parent);
    ~TsuiTitleButton() override;

    void setLook(const TsuiLook &look);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::platform

#endif
