#include "HostOptions.h"

#include "PickerLibrary.h"

#include <QCommandLineParser>

#include <cstdio>
#include <cstdlib>

namespace varn::hostfamily {

namespace {

const char pluginOption[] = "--plugin";

} // namespace

QString HostOptions::takePluginPath(int &argc, char **argv)
{
    QString path;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == pluginOption && i + 1 < argc)
            path = QString::fromLocal8Bit(argv[++i]);
        else if (argument.startsWith(QByteArray(pluginOption) + '='))
            path = QString::fromLocal8Bit(argument.mid(qstrlen(pluginOption) + 1));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return path;
}

HostOptions HostOptions::parse(const QStringList &arguments, const QString &pluginPath)
{
    HostOptions options;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The reference host of the Varn examination item picker."));
    parser.addHelpOption();
    parser.addVersionOption();
    // Listed for --help only: takePluginPath() has already taken it.
    const QCommandLineOption plugin(QStringLiteral("plugin"), QStringLiteral("The picker library to load."),
                                    QStringLiteral("path"), PickerLibrary::defaultPath());
    const QCommandLineOption inst(QStringLiteral("inst"), QStringLiteral("Initial instrument id text."),
                                  QStringLiteral("id"), options.instIdText);
    const QCommandLineOption mode(QStringLiteral("mode"),
                                  QStringLiteral("Initial display mode: 0 modeless, 1 modal pick, 2 none."),
                                  QStringLiteral("n"), QString::number(options.showMode));
    const QCommandLineOption text(QStringLiteral("text"), QStringLiteral("Initial examination text."),
                                  QStringLiteral("text"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Open the picker, save the screen as a PNG file and exit."),
                                        QStringLiteral("file"));
    const QCommandLineOption seed(QStringLiteral("seed-database"),
                                  QStringLiteral("Create and fill the sample tables in the configured database, then exit."));
    parser.addOptions({plugin, inst, mode, text, screenshot, seed});
    parser.process(arguments);

    bool modeOk = false;
    options.showMode = parser.value(mode).toInt(&modeOk);
    if (!modeOk || options.showMode < 0 || options.showMode > 2) {
        std::fprintf(stderr, "varn-host: --mode takes 0, 1 or 2, not \"%s\"\n", qUtf8Printable(parser.value(mode)));
        std::exit(2);
    }
    options.pluginPath = pluginPath.isEmpty() ? PickerLibrary::defaultPath() : pluginPath;
    options.instIdText = parser.value(inst);
    options.examText = parser.value(text);
    options.screenshotPath = parser.value(screenshot);
    options.seedDatabase = parser.isSet(seed);
    return options;
}

} // namespace varn::hostfamily
