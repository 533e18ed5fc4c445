// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// varn-host: the reference host of the examination item picker, a small
// hospital client window that loads libcom_Tolvane_Exam.so by path.

#include "HostFont.h"
#include "HostOptions.h"
#include "HostWindow.h"
#include "PickerLibrary.h"
#include "ScreenshotSession.h"
#include "WorkstationCheck.h"

#include "HostSettings.h"
#include "SampleDatabase.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

using namespace varn::hostfamily;

namespace {

void printFailure(const std::exception &e)
{
    std::fprintf(stderr, "varn-host: %s\n", e.what());
}

// Platforms without a screen to look at would leave a message box waiting
// for a click that never comes.
bool canShowMessages()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

int fail(const std::exception &e)
{
    printFailure(e);
    if (canShowMessages())
        QMessageBox::critical(nullptr, QStringLiteral("varn-host"), QString::fromUtf8(e.what()));
    return 1;
}

// --seed-database: the way to fill a server's database, which the host never
// seeds by itself. A script runs it, so it answers on stderr and with its
// exit status, never in a window.
int seedDatabase()
{
    try {
        const HostSettings settings;
        if (SampleDatabase::seed(settings))
            std::printf("Seeded the sample database %s\n", qUtf8Printable(settings.databaseName()));
        else
            std::printf("The database %s has the sample tables already; it was left as it is\n",
                        qUtf8Printable(settings.databaseName()));
        return 0;
    } catch (const std::exception &e) {
        printFailure(e);
        return 1;
    }
}

// --help, --version, --seed-database, --check and a wrong command line, with
// no QApplication: that would need a display, and these need none.
int runWithoutWindow(int argc, char *argv[], const QString &pluginPath)
{
    const QCoreApplication app(argc, argv);
    // Answers --help, --version and a wrong command line itself.
    const HostOptions options = HostOptions::parse(QCoreApplication::arguments(), pluginPath);
    if (options.check)
        return WorkstationCheck(options.pluginPath, options.instIdText).run();
    Q_ASSERT(options.seedDatabase);
    return seedDatabase();
}

} // namespace

int main(int argc, char *argv[])
{
    const QString pluginPath = HostOptions::takePluginPath(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("varn-host"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VARN_HOST_VERSION));
    if (!HostOptions::needsWindow(argc, argv))
        return runWithoutWindow(argc, argv, pluginPath);

    QApplication app(argc, argv);
    const HostOptions options = HostOptions::parse(QApplication::arguments(), pluginPath);

    QApplication::setFont(hostFont());

    PickerLibrary picker(options.pluginPath);
    try {
        const HostSettings settings;
        if (SampleDatabase::seedIfMissing(settings))
            std::printf("Seeded the sample database %s\n", qUtf8Printable(settings.databaseName()));
        std::fflush(stdout);
        picker.load();
    } catch (const std::exception &e) {
        return fail(e);
    }

    HostWindow window(
        [&picker](QObject *target, const QString &instIdText) { return picker.showVarnImeWindow(target, instIdText); });
    window.setInstIdText(options.instIdText);
    window.setShowMode(options.showMode);
    window.setExamText(options.examText);
    // The modeless picker is a window of its own; closing the host ends the run.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&window, &HostWindow::closed, &app, &QCoreApplication::quit);
    window.show();

    ScreenshotSession screenshot(&window, options.screenshotPath);
    if (!options.screenshotPath.isEmpty()) {
        QObject::connect(&screenshot, &ScreenshotSession::finished, &app, &QCoreApplication::exit, Qt::QueuedConnection);
        QMetaObject::invokeMethod(&screenshot, &ScreenshotSession::start, Qt::QueuedConnection);
    }

    const int status = app.exec();
    picker.freeVarnImeWindow();
    return status;
}
