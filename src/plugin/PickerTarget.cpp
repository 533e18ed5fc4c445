// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "PickerTarget.h"

#include "Exception.h"

#include <QMetaProperty>
#include <QWidget>

namespace varn::picker {

using namespace varn::platform;

// Wraps the host's control for the picker. The reads and the write go through checkedControl on
// each call, so a control destroyed between two calls raises an Exception instead of being
// dereferenced; window alone answers null.
PickerTarget::PickerTarget(QObject *control)
    : m_control(control)
    , m_given(control != nullptr)
{
}

// The QPointer is null both for a control never given and for one since destroyed; m_given, fixed
// at construction, tells the two apart.
QObject *PickerTarget::checkedControl() const
{
    if (!m_given)
        throw Exception(QStringLiteral("No target control was given"));
    if (!m_control)
        throw Exception(QStringLiteral("The target control no longer exists"));
    return m_control;
}

quint8 PickerTarget::showMode() const
{
    const QObject *control = checkedControl();
    const QVariant mode = control->property("ShowMode");
    if (!mode.isValid())
        throw Exception(QStringLiteral("The target control %1 has no ShowMode property").arg(control->objectName()));
    bool ok = false;
    const uint value = mode.toUInt(&ok);
    // The range check must precede the narrowing: 256 would otherwise wrap to 0 and pass as a
    // valid mode.
    if (!ok || value > 255)
        throw Exception(
            QStringLiteral("The ShowMode of the target control is \"%1\", not a value from 0 to 255").arg(mode.toString()));
    return quint8(value);
}

QWindow *PickerTarget::window() const
{
    // A null QPointer or a non-widget casts to null, so this never throws; windowHandle is also
    // null until the top-level widget has a native window.
    const auto *widget = qobject_cast<const QWidget *>(m_control.data());
    return widget ? widget->window()->windowHandle() : nullptr;
}

QString PickerTarget::text() const
{
    const QObject *control = checkedControl();
    const QVariant text = control->property("text");
    if (!text.isValid() || !text.canConvert<QString>())
        throw Exception(QStringLiteral("The target control %1 has no text property").arg(control->objectName()));
    return text.toString();
}

void PickerTarget::setText(const QString &text) const
{
    QObject *control = checkedControl();
    const QMetaObject *meta = control->metaObject();
    // Only declared properties have an index here, so a dynamic "text" that text() can read is
    // still refused for writing.
    const int index = meta->indexOfProperty("text");
    // setProperty on an undeclared name would quietly add a dynamic property.
    if (index < 0 || !meta->property(index).isWritable() || !meta->property(index).write(control, text))
        throw Exception(QStringLiteral("Could not write the text of the target control %1").arg(control->objectName()));
}

} // namespace varn::picker
