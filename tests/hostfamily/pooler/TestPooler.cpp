// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "TestPooler.h"

#include "HostFamilyError.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

using varn::hostfamily::HostFamilyError;

namespace {

// Runs one pgbouncer as a child process in a temporary folder and tells tests how to connect
// through it. Construction stores the parameters and picks a port; start() writes the user list
// and configuration from them, launches the process and polls the port until it accepts
// connections. The configuration, settings section and password line are built from the same
// fields, so pooler and clients agree. After stop(), start() may be called again and uses the same
// port.
const char serverUser[] = "postgres";

// The system user the pooler runs as when the test runs as root.
const passwd *poolerUser()
{
    // Null also when the system has no such user; the pooler is then started without a change of
    // user.
    return ::geteuid() == 0 ? ::getpwnam(serverUser) : nullptr;
}

} // namespace

class TestPooler::Private
{
public:
    QString path(const QString &name) const { return folder.filePath(name); }

    void write(const QString &name, const QByteArray &content) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            throw HostFamilyError(QStringLiteral("Could not write %1: %2").arg(file.fileName(), file.errorString()));
        // Owner only, as the user list holds the password in plain text. The owner is changed
        // afterwards, so that the pooler's user can still read the file.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.close();
        giveToPooler(file.fileName());
    }

    static void giveToPooler(const QString &path)
    {
        // Without root nothing needs handing over: the files already belong to the user the pooler
        // runs as.
        if (const passwd *user = poolerUser())
            ::chown(QFile::encodeName(path).constData(), user->pw_uid, user->pw_gid);
    }

    void writeConfiguration() const
    {
        // With the password in plain text pgbouncer can both check a client's SCRAM login and make
        // its own login to the server.
        write(QStringLiteral("userlist.txt"), "\"" + role.toUtf8() + "\" \"" + password.toUtf8() + "\"\n");
        // Clients ask for the pooled name and reach the real database behind it. The host is a
        // folder, so port 5432 just selects the socket file .s.PGSQL.5432 in it. Up to 200 clients
        // may connect while the pool size limits the server connections; clients beyond it wait
        // for one to come free.
        write(QStringLiteral("pgbouncer.ini"),
              "[databases]\n" + pooled.toUtf8() + " = host=" + serverSocket.toUtf8() + " port=5432 dbname=" + database.toUtf8()
                  + "\n\n[pgbouncer]\nlisten_addr = 127.0.0.1\nlisten_port = " + QByteArray::number(port)
                  + "\nunix_socket_dir =\nauth_type = scram-sha-256\nauth_file = " + path(QStringLiteral("userlist.txt")).toUtf8()
                  + "\npool_mode = transaction\ndefault_pool_size = " + QByteArray::number(poolSize)
                  + "\nmax_client_conn = 200\nlogfile = " + path(QStringLiteral("pgbouncer.log")).toUtf8() + "\n");
    }

    bool listening() const
    {
        // A new socket for each try, closed on return; connecting proves the port is open without
        // logging in.
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
        return socket.waitForConnected(1000);
    }

    // Declared before the process and so destroyed after it: the folder is not removed while the
    // child may still use it.
    QTemporaryDir folder;
    QString serverSocket;
    QString database;
    QString role;
    QString password;
    QString pooled = QStringLiteral("varn_pool");
    int poolSize = 0;
    int port = 0;
    // A child of the test's, not a daemon, so that the test reaps it.
    QProcess process;
};

TestPooler::TestPooler(const QString &serverSocket, const QString &database, const QString &role, const QString &password,
                       int poolSize)
    : d(std::make_unique<Private>())
{
    if (!d->folder.isValid())
        throw HostFamilyError(QStringLiteral("Could not make a folder for the pooler: ") + d->folder.errorString());
    // QTemporaryDir makes its folder for the owner alone, so another user could not even enter it.
    Private::giveToPooler(d->folder.path());
    d->serverSocket = serverSocket;
    d->database = database;
    d->role = role;
    d->password = password;
    d->poolSize = poolSize;
    // A free port now; the pooler binds it soon after, and again when it restarts.
    QTcpServer probe;
    // Port 0 lets the system choose; the probe gives the port up when the constructor returns.
    if (!probe.listen(QHostAddress::LocalHost, 0))
        throw HostFamilyError(QStringLiteral("No free loopback port for the pooler: ") + probe.errorString());
    d->port = probe.serverPort();
}

TestPooler::~TestPooler()
{
    // terminate() sends SIGTERM; a pooler still running after 10 seconds is killed by the QProcess
    // destructor.
    if (d->process.state() != QProcess::NotRunning) {
        d->process.terminate();
        d->process.waitForFinished(10000);
    }
}

void TestPooler::start()
{
    d->writeConfiguration();
    QStringList arguments;
    if (poolerUser())
        arguments << QStringLiteral("-u") << QString::fromLatin1(serverUser);
    arguments << d->path(QStringLiteral("pgbouncer.ini"));
    d->process.setProcessChannelMode(QProcess::MergedChannels);
    d->process.setWorkingDirectory(d->folder.path());
    d->process.start(QStringLiteral("pgbouncer"), arguments);
    if (!d->process.waitForStarted(30000))
        throw HostFamilyError(QStringLiteral("pgbouncer did not start: %1").arg(d->process.errorString()));
    // waitForStarted() shows just that the program was launched, not that it has bound its port
    // yet.
    const QDeadlineTimer deadline(30000);
    while (!d->listening()) {
        if (d->process.state() == QProcess::NotRunning || deadline.hasExpired())
            throw HostFamilyError(QStringLiteral("pgbouncer does not listen on port %1: %2 %3")
                                      .arg(d->port)
                                      .arg(QString::fromUtf8(d->process.readAll()), log()));
        QThread::msleep(10);
    }
}

void TestPooler::stop()
{
    if (d->process.state() != QProcess::Running)
        throw HostFamilyError(QStringLiteral("pgbouncer does not run: ") + log());
    ::kill(pid_t(d->process.processId()), SIGINT);
    // Waiting also reaps the child and sets the state to NotRunning, which a later start() needs.
    if (!d->process.waitForFinished(30000))
        throw HostFamilyError(QStringLiteral("pgbouncer did not stop in 30 s: ") + log());
}

int TestPooler::port() const
{
    return d->port;
}

QString TestPooler::database() const
{
    return d->pooled;
}

QByteArray TestPooler::databaseSection() const
{
    return "[Database]\nDriver=QPSQL\nHost=127.0.0.1\nPort=" + QByteArray::number(d->port) + "\nUser=" + d->role.toUtf8()
           + "\nName=" + d->pooled.toUtf8() + "\n";
}

QByteArray TestPooler::passwordLine() const
{
    // The order of a PostgreSQL password file: host, port, database, user, password. libpq looks
    // the password up by the first four, so they must match databaseSection().
    return "127.0.0.1:" + QByteArray::number(d->port) + ":" + d->pooled.toUtf8() + ":" + d->role.toUtf8() + ":"
           + d->password.toUtf8() + "\n";
}

QString TestPooler::log() const
{
    QFile file(d->path(QStringLiteral("pgbouncer.log")));
    // An unreadable log gives an empty string instead of throwing, since the error messages above
    // are built with it.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
