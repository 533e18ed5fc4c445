// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "FormAccessibility.h"

#include "TForm.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace varn::platform {

namespace {

// Installs one accessible factory for all forms, held by a count that the constructor raises and
// the destructor lowers.
int liveForms = 0;

QAccessibleInterface *formFactory(const QString &className, QObject *object)
{
    // Qt asks again with each base class name, so a class derived from TForm matches once the walk
    // reaches TForm.
    if (className != QLatin1String(TForm::staticMetaObject.className()))
        return nullptr;
    auto *form = qobject_cast<TForm *>(object);
    return form ? new QAccessibleWidget(form, QAccessible::Dialog) : nullptr;
}

} // namespace

FormAccessibility::FormAccessibility()
{
    if (liveForms++ == 0)
        QAccessible::installFactory(formFactory);
}

FormAccessibility::~FormAccessibility()
{
    if (--liveForms == 0)
        QAccessible::removeFactory(formFactory);
}

} // namespace varn::platform
