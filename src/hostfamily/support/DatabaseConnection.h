#ifndef VARN_HOSTFAMILY_DATABASECONNECTION_H
#define VARN_HOSTFAMILY_DATABASECONNECTION_H

#include <QSqlDatabase>

#include <memory>

class HostSettings;

// One uniquely named Qt SQL connection to the database the settings name.
// It is opened on the first database() call and removed with this object,
// so several owners never share a connection by accident.
class DatabaseConnection
{
public:
    explicit DatabaseConnection(const HostSettings &settings);
    ~DatabaseConnection();

    DatabaseConnection(const DatabaseConnection &) = delete;
    DatabaseConnection &operator=(const DatabaseConnection &) = delete;

    // The open connection. A database that cannot be opened throws Exception
    // with the driver's message.
    QSqlDatabase database();

private:
    class Private;
    std::unique_ptr<Private> d;
};

#endif
