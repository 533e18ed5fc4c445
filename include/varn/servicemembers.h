// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

/// \file
/// The Varn host services by name: their programmatic identifiers and the
/// members a client calls late-bound, with the number of arguments each takes.
/// Clients, providers and their tests share this one list.
///
/// A provider serves a ProgId by returning a QObject whose class declares each
/// member of that ProgId as a public Q_INVOKABLE method of that name taking
/// that many arguments:
///
/// \code
/// if (progId == QLatin1String(varn::ProgId::Common))
///     return new MyCommonService; // IniInfo(section, key), setIniInfo(...), Prompt(message)
/// \endcode
#ifndef VARN_SERVICEMEMBERS_H
#define VARN_SERVICEMEMBERS_H

/// The Varn host services' names and members, and the data packet writer.
namespace varn {

/// The programmatic identifiers of the four host services.
namespace ProgId {
/// The host's visual style.
inline constexpr char BaseInfo[] = "Varn.BaseInfo";
/// The settings store and the messages to the user.
inline constexpr char Common[] = "Varn.Common";
/// The database.
inline constexpr char DataCtrl[] = "Varn.DataCtrl";
/// Created and released with the others; nothing of it is called.
inline constexpr char Settings[] = "Varn.Settings";
}

/// Every identifier, in the order a client creates (and releases) them.
inline constexpr const char *serviceProgIds[] = {ProgId::BaseInfo, ProgId::Common, ProgId::DataCtrl, ProgId::Settings};

/// A member of a service, as a client calls it late-bound.
struct ServiceMember
{
    const char *progId; ///< The service's identifier, one of ProgId.
    const char *name; ///< The member's name, a Q_INVOKABLE method of the service.
    int argumentCount; ///< How many arguments the member takes.
};

/// The members a client calls, by service.
namespace Member {
/// `QVariant DisplayStyle()`: the host's visual style number.
inline constexpr ServiceMember DisplayStyle{ProgId::BaseInfo, "DisplayStyle", 0};
/// `QVariant IniInfo(QString section, QString key)`: the stored setting.
inline constexpr ServiceMember IniInfo{ProgId::Common, "IniInfo", 2};
/// `void setIniInfo(QString section, QString key, int value)`: stores it.
inline constexpr ServiceMember SetIniInfo{ProgId::Common, "setIniInfo", 3};
/// `void Prompt(QString message)`: shows the message to the user.
inline constexpr ServiceMember Prompt{ProgId::Common, "Prompt", 1};
/// `QVariant OpenSQL(QString sql)`: the query's rows as a data packet.
inline constexpr ServiceMember OpenSQL{ProgId::DataCtrl, "OpenSQL", 1};
}

/// Every member a client calls; `Varn.Settings` has none.
inline constexpr ServiceMember serviceMembers[] = {Member::DisplayStyle, Member::IniInfo, Member::SetIniInfo, Member::Prompt,
                                                   Member::OpenSQL};

} // namespace varn

#endif
