// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOST_HOSTWINDOW_H
#define VARN_HOST_HOSTWINDOW_H

#include <QWidget>

#include <functional>
#include <memory>

namespace varn::hostfamily {

class ExamTextEdit;

// The reference host's main window, laid out as a hospital client's order
// form: an instrument id, a display mode, the examination text field and a
// button that hands the field to the picker.
class HostWindow : public QWidget
{
    Q_OBJECT

public:
    // Shows the picker for the target and the instrument id text; returns
    // the picker's answer.
    using PickFunction = std::function<bool(QObject *target, const QString &instIdText)>;

    explicit HostWindow(PickFunction pick, QWidget *parent = nullptr);
    ~HostWindow() override;

    void setInstIdText(const QString &text);
    // 0 modeless, 1 modal pick, 2 nothing shown.
    void setShowMode(int mode);
    void setExamText(const QString &text);

public Q_SLOTS:
    // What the button does: calls the picker and shows its answer.
    void pick();

Q_SIGNALS:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::hostfamily

#endif
