#include "HostSettings.h"

#include <QSettings>
#include <QStandardPaths>

namespace varn::hostfamily {

namespace {

QString varnLocation(QStandardPaths::StandardLocation location, const QString &fileName)
{
    return QStandardPaths::writableLocation(location) + QStringLiteral("/varn/") + fileName;
}

int integerOr(const QSettings &settings, const QString &key, int fallback)
{
    bool ok = false;
    const int value = settings.value(key).toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

class HostSettings::Private
{
public:
    QString configPath;
    QString databaseDriver;
    QString databaseName;
    QString databaseHost;
    int databasePort = -1;
    QString databaseUser;
    QString databaseConnectOptions;
    QString iniFilePath;
    int displayStyle = 0;
};

HostSettings::HostSettings()
    : HostSettings(qEnvironmentVariableIsSet("VARN_HOST_CONFIG") ? qEnvironmentVariable("VARN_HOST_CONFIG")
                                                                  : defaultConfigPath())
{
}

HostSettings::HostSettings(const QString &configPath)
    : d(std::make_unique<Private>())
{
    const QSettings file(configPath, QSettings::IniFormat);
    d->configPath = configPath;
    d->databaseDriver = file.value(QStringLiteral("Database/Driver"), QStringLiteral("QSQLITE")).toString();
    d->databaseName = file.value(QStringLiteral("Database/Name"),
                                 varnLocation(QStandardPaths::GenericDataLocation, QStringLiteral("sample.sqlite")))
                          .toString();
    d->databaseHost = file.value(QStringLiteral("Database/Host")).toString();
    d->databasePort = integerOr(file, QStringLiteral("Database/Port"), -1);
    d->databaseUser = file.value(QStringLiteral("Database/User")).toString();
    d->databaseConnectOptions = file.value(QStringLiteral("Database/ConnectOptions")).toString();
    d->iniFilePath = file.value(QStringLiteral("Common/IniFile"),
                                varnLocation(QStandardPaths::GenericConfigLocation, QStringLiteral("varn.ini")))
                         .toString();
    d->displayStyle = integerOr(file, QStringLiteral("BaseInfo/DisplayStyle"), 0);
}

HostSettings::HostSettings(const HostSettings &other)
    : d(std::make_unique<Private>(*other.d))
{
}

HostSettings &HostSettings::operator=(const HostSettings &other)
{
    *d = *other.d;
    return *this;
}

HostSettings::~HostSettings() = default;

QString HostSettings::defaultConfigPath()
{
    return varnLocation(QStandardPaths::GenericConfigLocation, QStringLiteral("varn-host.conf"));
}

QString HostSettings::configPath() const { return d->configPath; }
QString HostSettings::databaseDriver() const { return d->databaseDriver; }
QString HostSettings::databaseName() const { return d->databaseName; }
QString HostSettings::databaseHost() const { return d->databaseHost; }
int HostSettings::databasePort() const { return d->databasePort; }
QString HostSettings::databaseUser() const { return d->databaseUser; }
QString HostSettings::databaseConnectOptions() const { return d->databaseConnectOptions; }
QString HostSettings::iniFilePath() const { return d->iniFilePath; }
int HostSettings::displayStyle() const { return d->displayStyle; }

} // namespace varn::hostfamily
