// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOSTFAMILY_HOSTSETTINGS_H
#define VARN_HOSTFAMILY_HOSTSETTINGS_H

#include <QString>
#include <QStringList>

#include <memory>

namespace varn::hostfamily {

// The host family's own configuration, read once from an INI file in
// IniDocument's syntax:
//
//     [Database]  Driver, Name, Host, Port, User, ConnectOptions
//     [Common]    IniFile       the settings store behind Varn.Common
//     [BaseInfo]  DisplayStyle  the visual style number
//
// A value is taken as it stands, ',' and ';' included, or written in double
// quotes. Every key is optional and a missing file gives all defaults. There
// is deliberately no password key: a driver that needs one gets it from its
// own client configuration, and a Password line is ignored.
//
// No value is ever dropped or changed: where a key's value cannot be used as
// written (the file cannot be read, the key is given twice, its quotes are
// broken, its text is not UTF-8 or holds a NUL, or it is not of the key's
// form), reading that key throws an exception derived from std::exception
// that names the file, the key and what is wrong. A message that quotes a
// value masks its secrets (ConnectOptions::masked) and cuts a long one.
// Constructing never throws, so a service whose settings are bad fails where
// it uses them, with that message.
class HostSettings
{
public:
    // Reads the file named by VARN_HOST_CONFIG, else defaultConfigPath().
    HostSettings();
    explicit HostSettings(const QString &configPath);
    HostSettings(const HostSettings &other);
    HostSettings &operator=(const HostSettings &other);
    ~HostSettings();

    // The first of searchedConfigPaths() that exists, as QStandardPaths
    // locates a file: the user's own, then the system-wide ones. When none
    // does, the user's own, which need not exist.
    static QString defaultConfigPath();
    // varn/varn-host.conf in each configuration folder, in the order they are
    // looked in: $XDG_CONFIG_HOME (~/.config), then each of $XDG_CONFIG_DIRS
    // (/etc/xdg when it is not set).
    static QStringList searchedConfigPaths();

    QString configPath() const;
    // Whether the file existed when it was read; without it every key has
    // its default.
    bool configFound() const;
    QString databaseDriver() const;
    QString databaseName() const;
    // Whether no Database/Name is given, so that databaseName() is the sample
    // database's place in the user's data folder, the one database the host
    // family ever creates by itself.
    bool usesSampleDatabase() const;
    // A host name, an address or a socket folder; for QPSQL also libpq's
    // comma-separated list of them, the servers tried in turn.
    QString databaseHost() const;
    // Empty when not set, else a port number; for QPSQL also a
    // comma-separated list with one port for each host.
    QString databasePort() const;
    QString databaseUser() const;
    // The driver's connection options; for QPSQL libpq's keyword=value
    // options separated by ';' or blanks, refused when libpq would read them
    // otherwise than written (a ';' inside a value, a broken quote), when one
    // is named twice, when they give host, hostaddr, port or dbname, which
    // belong in Host, Port and Name, or user where User gives it.
    QString databaseConnectOptions() const;
    QString iniFilePath() const;
    int displayStyle() const;

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::hostfamily

#endif
