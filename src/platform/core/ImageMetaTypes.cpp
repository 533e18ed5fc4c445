// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "ImageMetaTypes.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QMetaType>

#include <dlfcn.h>

namespace varn::platform {

namespace {

// Compares the load base of the object holding each address; one that dladdr finds in no loaded
// object, such as a heap address, gives false.
bool inThisImage(const void *address)
{
    Dl_info own{};
    Dl_info other{};
    return dladdr(reinterpret_cast<const void *>(&inThisImage), &own) != 0 && dladdr(address, &other) != 0
           && own.dli_fbase == other.dli_fbase;
}

// A type met twice, say in two method signatures, is skipped the second time, as the registry no
// longer returns iface under its id.
void unregisterIfOurs(QMetaType type)
{
    const QtPrivate::QMetaTypeInterface *iface = type.iface();
    if (!iface || !inThisImage(iface))
        return;
    // Read straight from the interface, because QMetaType::id() would register a type that has no
    // id yet; 0 means unregistered and fails the test below.
    const int id = iface->typeId.loadRelaxed();
    // Built-in types are never in the registry; and the registry may hold
    // another image's information under that id, the host's for instance.
    if (id < QMetaType::User || QMetaType(id).iface() != iface)
        return;
    QMetaType::unregisterMetaType(type);
}

void unregisterTypesOf(const QMetaObject *metaObject)
{
    // The offsets restrict each round to the class's own members; inherited ones wait for their
    // superclass's round, and the walk ends at the first class from another image.
    for (const QMetaObject *meta = metaObject; meta && inThisImage(meta); meta = meta->superClass()) {
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
            unregisterIfOurs(meta->property(i).metaType());
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            unregisterIfOurs(method.returnMetaType());
            for (int p = 0; p < method.parameterCount(); ++p)
                unregisterIfOurs(method.parameterMetaType(p));
        }
    }
}

} // namespace

void ImageMetaTypes::unregister(const QList<const QMetaObject *> &metaObjects)
{
    for (const QMetaObject *metaObject : metaObjects)
        unregisterTypesOf(metaObject);
}

} // namespace varn::platform
