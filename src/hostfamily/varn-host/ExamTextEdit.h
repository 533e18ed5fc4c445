// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOST_EXAMTEXTEDIT_H
#define VARN_HOST_EXAMTEXTEDIT_H

#include <QLineEdit>

namespace varn::hostfamily {

// The host's examination text field: a line edit that also carries the
// picker's display mode (0 modeless, 1 modal pick, anything else nothing),
// which the picker reads through the ShowMode property.
class ExamTextEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(quint8 ShowMode READ showMode WRITE setShowMode)

public:
    explicit ExamTextEdit(QWidget *parent = nullptr);

    quint8 showMode() const;
    void setShowMode(quint8 mode);

private:
    quint8 m_showMode = 1;
};

} // namespace varn::hostfamily

#endif
