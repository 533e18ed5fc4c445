// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef COM_TOLVANE_EXAM_PICKERTARGET_H
#define COM_TOLVANE_EXAM_PICKERTARGET_H

#include <QPointer>

class QWindow;
#include <QString>

namespace varn::picker {

// The host's text control as the picker uses it: its text, read and
// written, and its one-byte ShowMode. Every shortcoming of the control is a
// failure that names it.
class PickerTarget
{
public:
    explicit PickerTarget(QObject *control);

    quint8 showMode() const;
    QString text() const;
    void setText(const QString &text) const;
    // The host window the control lies in, if it is a widget that has one.
    QWindow *window() const;

private:
    QObject *checkedControl() const;

    // The host may destroy its control while a modal pick runs.
    QPointer<QObject> m_control;
    bool m_given;
};

} // namespace varn::picker

#endif
