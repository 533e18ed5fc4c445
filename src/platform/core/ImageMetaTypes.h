// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_IMAGEMETATYPES_H
#define VARN_PLATFORM_IMAGEMETATYPES_H

#include <QList>

struct QMetaObject;

namespace varn::platform::ImageMetaTypes {

// Takes back from Qt's type registry every type of these classes' own
// properties and methods (and of their base classes in this library) that
// Qt registered with the type information of this library's image: the
// enums of the library, and the Qt types whose information each library
// keeps a copy of (Qt::MouseButton, for instance). Once the library is
// unloaded, a registration left behind would point into unmapped memory.
// A type that another image registered is left alone.
void unregister(const QList<const QMetaObject *> &metaObjects);

}

#endif
