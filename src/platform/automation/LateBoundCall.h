// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_LATEBOUNDCALL_H
#define VARN_PLATFORM_LATEBOUNDCALL_H

#include <QString>
#include <QVariant>

class QObject;

namespace varn::platform {

// Calls the public Q_INVOKABLE member of service named member that takes as
// many arguments as given, converting each argument to the parameter's type
// as QMetaType converts. The member's result comes back as a QVariant
// (invalid for void). Throws EOleError naming the service and member when the
// member is missing or an argument does not convert; a member's own exception
// is rethrown as EOleError with its message unchanged.
QVariant callLateBound(QObject *service, const QString &serviceName, const QString &member, const QVariantList &arguments);

} // namespace varn::platform

#endif
