// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOSTFAMILY_SETTINGSSERVICE_H
#define VARN_HOSTFAMILY_SETTINGSSERVICE_H

#include <QObject>

namespace varn::hostfamily {

// Varn.Settings: created and held by clients along with the other services;
// it offers no members.
class SettingsService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};

} // namespace varn::hostfamily

#endif
