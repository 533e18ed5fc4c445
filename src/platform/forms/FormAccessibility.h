// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_FORMACCESSIBILITY_H
#define VARN_PLATFORM_FORMACCESSIBILITY_H

#include <QtGlobal>

namespace varn::platform {

// What a form is to assistive technology: a dialog, named by its caption.
// Qt gives a plain top-level widget the client role, which screen readers
// call a filler and do not announce as a window to answer.
//
// Every form holds one. While any exists, an accessible interface factory
// for TForm is installed; the last one to go removes it, so that once no
// form is left nothing in Qt's process-wide state points into the code that
// holds the factory.
class FormAccessibility
{
public:
    FormAccessibility();
    ~FormAccessibility();
    Q_DISABLE_COPY_MOVE(FormAccessibility)
};

} // namespace varn::platform

#endif
