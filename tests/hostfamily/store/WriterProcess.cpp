// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "WriterProcess.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace varn::hostfamily {

namespace {

// Runs the writer program as a child and turns the lines of its stdout into state: ready, the
// confirmed values and the failure text. start(), waitForConfirmed() and waitForFinished() share
// one reading loop, which blocks until its condition holds, the child ends or this many
// milliseconds pass without new output. The order is start(), then go(), then a wait or kill().
constexpr int stallTimeoutMs = 60000;

// Runs in the child between fork and exec: only async-signal-safe calls.
void dropPermissionCapabilities()
{
    if (geteuid() != 0)
        return;
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        // Shrinks the bounding set, not just the current sets: when root executes a program, its
        // permitted capabilities are filled again from the bounding set.
        if (prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) {
            static const char message[] = "could not drop the file permission capabilities\n";
            [[maybe_unused]] const auto written = ::write(STDERR_FILENO, message, sizeof message - 1);
            _exit(126);
        }
    }
}

} // namespace

class WriterProcess::Private
{
public:
    QProcess process;
    QStringList arguments;
    bool ready = false;
    QList<int> confirmed;
    QString failure;

    void readLines()
    {
        while (process.canReadLine()) {
            // canReadLine() guarantees a whole line, so chopped(1) takes off just its newline: "ok
            // 12\n" becomes "ok 12" and mid(3) gives 12.
            const QString line = QString::fromUtf8(process.readLine()).chopped(1);
            if (line == QLatin1String("ready"))
                ready = true;
            else if (line.startsWith(QLatin1String("ok ")))
                confirmed.append(line.mid(3).toInt());
            else if (line.startsWith(QLatin1String("failed: ")))
                failure = line.mid(8);
        }
    }

    // Reads until the condition holds; false when the writer ended or
    // printed nothing for a long time before it did.
    template<typename Condition>
    bool readUntil(Condition condition)
    {
        readLines();
        while (!condition()) {
            if (process.state() == QProcess::NotRunning || !process.waitForReadyRead(stallTimeoutMs)) {
                // The last lines can arrive together with the end of the process, so they are read
                // before the condition is judged a final time.
                readLines();
                return condition();
            }
            readLines();
        }
        return true;
    }
};

WriterProcess::WriterProcess(const QString &configPath, const QStringList &arguments)
    : d(std::make_unique<Private>())
{
    d->arguments = arguments;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VARN_HOST_CONFIG"), configPath);
    // The system's reasons in the words the tests expect.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    d->process.setProcessEnvironment(environment);
    d->process.setProgram(QStringLiteral(VARN_STORE_WRITER));
    // Stderr passes through to the test's own, so that readLines() sees stdout alone.
    d->process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

WriterProcess::~WriterProcess()
{
    if (d->process.state() != QProcess::NotRunning)
        kill();
}

void WriterProcess::setBoundByPermissions()
{
    d->process.setChildProcessModifier(dropPermissionCapabilities);
}

bool WriterProcess::start()
{
    d->process.setArguments(d->arguments);
    d->process.start();
    return d->process.waitForStarted() && d->readUntil([this] { return d->ready; });
}

void WriterProcess::go()
{
    d->process.write("go\n");
    d->process.waitForBytesWritten();
}

bool WriterProcess::waitForConfirmed(int count)
{
    return d->readUntil([this, count] { return d->confirmed.size() >= count; });
}

bool WriterProcess::waitForFinished()
{
    // A condition that cannot hold keeps the loop reading until the writer ends or stalls; its
    // result says nothing and is dropped.
    d->readUntil([] { return false; });
    d->process.waitForFinished(stallTimeoutMs);
    d->readLines();
    return d->process.exitStatus() == QProcess::NormalExit && d->process.exitCode() == 0;
}

void WriterProcess::kill()
{
    d->process.kill();
    d->process.waitForFinished();
    d->readLines();
}

QList<int> WriterProcess::confirmed() const
{
    return d->confirmed;
}

QString WriterProcess::failure() const
{
    return d->failure;
}

QString WriterProcess::log() const
{
    return QStringLiteral("%1 %2: %3, exit code %4, failure \"%5\" (its stderr is above)")
        .arg(d->process.program(), d->arguments.join(u' '), d->process.errorString())
        .arg(d->process.exitCode())
        .arg(d->failure);
}

} // namespace varn::hostfamily
