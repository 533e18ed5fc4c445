#include "TestPostgresServer.h"

#include "HostSettings.h"
#include "core/Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

using namespace varn::platform;
using namespace varn::hostfamily;

QString TestPostgresServer::stateFile(const QString &name)
{
    const QString path = QStringLiteral(VARN_TEST_POSTGRES_STATE "/") + name;
    if (!QFileInfo::exists(path))
        throw Exception(QStringLiteral("The test PostgreSQL server is not running (no %1); run the tests through ctest, "
                                       "whose fixture varn_postgres starts it")
                            .arg(path));
    return path;
}

HostSettings TestPostgresServer::maintenanceSettings()
{
    return HostSettings(stateFile(QStringLiteral("server.ini")));
}

QByteArray TestPostgresServer::databaseSection(const QString &name)
{
    const HostSettings server = maintenanceSettings();
    return QStringLiteral("[Database]\nDriver=QPSQL\nHost=%1\nPort=%2\nUser=%3\nName=%4\n")
        .arg(server.databaseHost())
        .arg(server.databasePort())
        .arg(server.databaseUser(), name)
        .toUtf8();
}

QString TestPostgresServer::log()
{
    const QSettings state(stateFile(QStringLiteral("server.ini")), QSettings::IniFormat);
    QFile file(state.value(QStringLiteral("TestServer/Log")).toString());
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Could not read the test server's log %1: %2").arg(file.fileName(), file.errorString()));
    return QString::fromUtf8(file.readAll());
}

void TestPostgresServer::stop()
{
    control(QStringLiteral("stop"));
}

void TestPostgresServer::start()
{
    control(QStringLiteral("start"));
}

void TestPostgresServer::control(const QString &command)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("bash"), {QStringLiteral(VARN_TEST_POSTGRES_SCRIPT), command,
                                           QStringLiteral(VARN_TEST_POSTGRES_STATE)});
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw Exception(QStringLiteral("Could not %1 the test PostgreSQL server: %2")
                            .arg(command, QString::fromUtf8(process.readAll())));
}
