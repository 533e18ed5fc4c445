// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_TARGETEDIT_H
#define VARN_TESTS_TARGETEDIT_H

#include <QLineEdit>

// A host's text control: a line edit that carries a display mode.
class TargetEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(quint8 ShowMode READ showMode WRITE setShowMode)
public:
    explicit TargetEdit(quint8 mode = 1, const QString &text = {})
        : m_mode(mode)
    {
        setText(text);
    }
    quint8 showMode() const { return m_mode; }
    void setShowMode(quint8 mode) { m_mode = mode; }

private:
    quint8 m_mode;
};

#endif
