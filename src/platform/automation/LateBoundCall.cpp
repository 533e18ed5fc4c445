// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "LateBoundCall.h"

#include "OleError.h"

#include <QMetaMethod>
#include <QObject>

#include <vector>

namespace varn::platform {

namespace {

// Members of QObject itself (deleteLater, destroyed, ...) are never callable:
// a late-bound caller must not be able to destroy or rewire the service.
QMetaMethod findMember(const QMetaObject *metaObject, const QString &serviceName, const QString &member, qsizetype argumentCount)
{
    const QByteArray name = member.toUtf8();
    bool nameFound = false;
    // Inherited methods come first in the index order, so starting at QObject's own count leaves
    // out exactly its members.
    for (int i = QObject::staticMetaObject.methodCount(); i < metaObject->methodCount(); ++i) {
        const QMetaMethod method = metaObject->method(i);
        // Signals are public as well and need a test of their own.
        if (method.access() != QMetaMethod::Public || method.methodType() == QMetaMethod::Signal || method.name() != name)
            continue;
        // Kept for the message: a known name with another argument count is reported differently
        // from an unknown name.
        nameFound = true;
        if (method.parameterCount() == argumentCount)
            return method;
    }
    if (nameFound)
        throw EOleError(QStringLiteral("%1.%2 does not take %3 argument(s)").arg(serviceName, member).arg(argumentCount));
    throw EOleError(QStringLiteral("%1 has no member \"%2\"").arg(serviceName, member));
}

} // namespace

QVariant callLateBound(QObject *service, const QString &serviceName, const QString &member, const QVariantList &arguments)
{
    const QMetaMethod method = findMember(service->metaObject(), serviceName, member, arguments.size());

    // Converted in a copy, so the caller's arguments stay as they were. argv points into this
    // list, which must not be resized before the call is done.
    QVariantList converted = arguments;
    // Slot 0 is for the return value and stays null when there is none; arguments start at slot 1,
    // so two of them need three slots.
    std::vector<void *> argv(size_t(arguments.size()) + 1, nullptr);
    for (int i = 0; i < converted.size(); ++i) {
        const QMetaType type = method.parameterMetaType(i);
        QVariant &argument = converted[i];
        // A QVariant parameter takes the address of the variant itself, not of the value inside
        // it, and needs no conversion.
        if (type == QMetaType::fromType<QVariant>()) {
            argv[size_t(i) + 1] = &argument;
            continue;
        }
        // The string "12" becomes 12 for an int parameter. The message reads the original list, as
        // a failed convert() has already changed this copy.
        if (argument.metaType() != type && !argument.convert(type)) {
            throw EOleError(QStringLiteral("%1.%2: argument %3 (%4) does not convert to %5")
                                .arg(serviceName, member)
                                .arg(i + 1)
                                .arg(QString::fromLatin1(arguments.at(i).typeName() ? arguments.at(i).typeName() : "invalid"),
                                     QString::fromLatin1(type.name())));
        }
        argv[size_t(i) + 1] = argument.data();
    }

    QVariant result;
    const QMetaType returnType = method.returnMetaType();
    if (returnType == QMetaType::fromType<QVariant>()) {
        argv[0] = &result;
    } else if (returnType.isValid() && returnType.id() != QMetaType::Void) {
        // A default value of the return type gives the member a place to write into.
        result = QVariant(returnType);
        argv[0] = result.data();
    }

    try {
        // Straight into the provider's generated code, so that its exception
        // reaches us without unwinding through the library's dispatch frames.
        service->qt_metacall(QMetaObject::InvokeMetaMethod, method.methodIndex(), argv.data());
    } catch (const std::exception &e) {
        throw EOleError(QString::fromUtf8(e.what()));
    } catch (...) {
        throw EOleError(QStringLiteral("%1.%2 failed with an unknown error").arg(serviceName, member));
    }
    return result;
}

} // namespace varn::platform
