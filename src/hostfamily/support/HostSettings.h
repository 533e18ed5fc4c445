#ifndef VARN_HOSTFAMILY_HOSTSETTINGS_H
#define VARN_HOSTFAMILY_HOSTSETTINGS_H

#include <QString>

#include <memory>

namespace varn::hostfamily {

// The host family's own configuration, read once from an INI file:
//
//     [Database]  Driver, Name, Host, Port, User, ConnectOptions
//     [Common]    IniFile       the settings store behind Varn.Common
//     [BaseInfo]  DisplayStyle  the visual style number
//
// In QSettings' INI syntax ';' starts a comment and ',' makes a list, so a
// value holding either, such as ConnectOptions, is written in double quotes.
// Every key is optional and a missing file gives all defaults. There is
// deliberately no password key: a driver that needs one gets it from its own
// client configuration.
class HostSettings
{
public:
    // Reads the file named by VARN_HOST_CONFIG, else defaultConfigPath().
    HostSettings();
    explicit HostSettings(const QString &configPath);
    HostSettings(const HostSettings &other);
    HostSettings &operator=(const HostSettings &other);
    ~HostSettings();

    static QString defaultConfigPath();

    QString configPath() const;
    QString databaseDriver() const;
    QString databaseName() const;
    QString databaseHost() const;
    int databasePort() const; // -1 when not set
    QString databaseUser() const;
    QString databaseConnectOptions() const;
    QString iniFilePath() const;
    int displayStyle() const;

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace varn::hostfamily

#endif
