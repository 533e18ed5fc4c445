// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef EXAMEDIT_H
#define EXAMEDIT_H

#include <QLineEdit>

namespace example {

// The field the picker fills: its text property, and a ShowMode of 1, a
// modal pick that writes the ticked names back (0 would show the picker
// modelessly).
class ExamEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(quint8 ShowMode READ showMode CONSTANT)

public:
    using QLineEdit::QLineEdit;

    quint8 showMode() const { return 1; }
};

} // namespace example

#endif
