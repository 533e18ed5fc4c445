// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "ExamTextEdit.h"

namespace varn::hostfamily {

ExamTextEdit::ExamTextEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

quint8 ExamTextEdit::showMode() const
{
    return m_showMode;
}

void ExamTextEdit::setShowMode(quint8 mode)
{
    m_showMode = mode;
}

} // namespace varn::hostfamily
