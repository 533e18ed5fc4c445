// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "host/CommonService.h"

#include "OleError.h"

namespace varn::picker {

using namespace varn::platform;

// Reads and writes host settings and shows messages through HostService::call; only iniInfo
// examines what comes back.
CommonService::CommonService()
    : HostService(varn::ProgId::Common)
{
}

QString CommonService::iniInfo(const QString &section, const QString &key) const
{
    const QVariant value = call(varn::Member::IniInfo, {section, key});
    // Has to come before the conversion check: an invalid QVariant cannot convert to text and
    // would throw there.
    if (!value.isValid() || value.isNull())
        return {};
    // Judges the type, not the value, so a stored int 203 passes and is returned as "203".
    if (!value.canConvert<QString>()) {
        throw EOleError(QStringLiteral("%1 returned a %2 for [%3] %4, which is not text")
                            .arg(qualifiedName(varn::Member::IniInfo), QString::fromLatin1(value.typeName()), section, key));
    }
    return value.toString();
}

void CommonService::setIniInfo(const QString &section, const QString &key, int value) const
{
    call(varn::Member::SetIniInfo, {section, key, value});
}

void CommonService::prompt(const QString &message) const
{
    call(varn::Member::Prompt, {message});
}

} // namespace varn::picker
