// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "HostOptions.h"

#include "PickerLibrary.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace varn::hostfamily {

namespace {

// Reads the host's command line in stages, since parts of it are needed before an application
// object exists. takePluginPath() cuts the picker's path out of argv, needsWindow() makes a trial
// parse of raw arguments, and parse() does the final one, which fills HostOptions or ends the
// process. The last two share the Parser struct, so they agree on what counts as a valid command
// line. takePluginPath() matches this spelling itself, without a parser.
const char pluginOption[] = "--plugin";

// What follows the options in --help: where the host keeps its files and what
// it reads from the environment. A manual page is made from --help, so all
// of it is ASCII.
const char helpEpilogue[] = R"(
--help, --version, --seed-database and --check open no window and need no
display. Otherwise Qt's options for the window may be given as well, such as
-platform offscreen or -style Fusion.

--check prints one line for each step it checks and exits with status 0 when
all passed, else with 1, the failing step naming its cause.

Files:
  ~/.config/varn/varn-host.conf      The host family's settings: the
                                     database, the settings store, the visual
                                     style. Every key is optional; a missing
                                     file gives the defaults. Without it, the
                                     first varn/varn-host.conf of
                                     $XDG_CONFIG_DIRS (/etc/xdg by default).
  ~/.local/share/varn/sample.sqlite  The sample database, created and seeded
                                     on the first start when the settings
                                     name no database.
  ~/.config/varn/varn.ini            The settings store behind
                                     Varn.Common.IniInfo, where the picker
                                     keeps its window's place and size.
~/.config and ~/.local/share stand for $XDG_CONFIG_HOME and $XDG_DATA_HOME
when these are set.

Environment:
  VARN_HOST_CONFIG   The settings file to read instead of looking for
                     varn/varn-host.conf. The reference service provider
                     reads the same file, in any host that loads it.
  VARN_SERVICE_PATH  Absolute folders, separated by ':', searched for service
                     providers before varn/services beside the picker library.
  QT_LOGGING_RULES   "varn.*.debug=true" logs the service lookup and the
                     picker's calls.
)";

// Qt's own options, as QGuiApplication and QApplication document them. A
// QApplication takes them out of the arguments before the host reads them,
// but --help, --version and --seed-database make none and pass over them.
const char *const qtOptionsWithValue[] = {"platform",        "platformpluginpath", "platformtheme", "qmljsdebugger",
                                          "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
                                          "display",         "geometry",           "style",         "stylesheet"};
// These take no value: the word after one of them is read as an argument of its own.
const char *const qtFlags[] = {"reverse", "widgetcount"};

// The options, and a parser that knows them. Single-dash words are long
// options, as Qt's own are, so that none of those (-reverse) reads as a row
// of letters such as -v.
struct Parser
{
    Parser()
    {
        // The option members are declared further down but are initialised before this body runs,
        // so they can be added here.
        parser.setApplicationDescription(
            QStringLiteral("The reference host of the Varn examination item picker: a small hospital\n"
                           "client window whose button opens the picker of libcom_Tolvane_Exam.so for\n"
                           "the instrument and the examination text in its fields."));
        // With this mode "-mode 2" reads the same as "--mode 2", while "-h" and "-v" still match
        // their one-letter names.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOptions({help, version, plugin, inst, mode, examText, screenshot, seed, check});
        for (const char *name : qtOptionsWithValue)
            addQtOption(name, QStringLiteral("value"));
        for (const char *name : qtFlags)
            addQtOption(name, QString());
    }

    // The value name decides how the next word is read. With "value", "-platform offscreen" takes
    // both words; without it, "offscreen" would be left as a positional argument, which problem()
    // rejects. With an empty name the option is a plain flag.
    void addQtOption(const char *name, const QString &valueName)
    {
        QCommandLineOption option(QString::fromLatin1(name), QString(), valueName);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    // Reads the outcome of a parse, so parser.parse() must have run first; the same holds for
    // problem() and showMode().
    bool needsWindow() const
    {
        return !parser.isSet(help) && !parser.isSet(version) && !parser.isSet(seed) && !parser.isSet(check);
    }

    // Usage names the program as installed, not the path it was started by,
    // so that the text reads the same wherever it runs.
    QString usageText() const
    {
        // The generated text opens with a usage line that holds the start path. That line is
        // replaced, and the rest is kept from its newline on.
        const QString generated = parser.helpText();
        return QStringLiteral("Usage: %1 [options]").arg(QCoreApplication::applicationName())
               + generated.mid(generated.indexOf(QLatin1Char('\n')));
    }

    // The epilogue's raw string begins with a newline, which sets it off from the option list.
    // usageError() prints the usage without the epilogue.
    QString helpText() const { return usageText() + QString::fromUtf8(helpEpilogue); }

    // What is wrong with arguments that parse, or nothing.
    QString problem() const
    {
        // Names the first stray word, even when there are several.
        if (!parser.positionalArguments().isEmpty())
            return QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().constFirst());
        // Without --mode the option's default "1" is what gets tested, so an absent option passes.
        if (showMode() < 0)
            return QStringLiteral("--mode takes 0, 1 or 2, not \"%1\"").arg(parser.value(mode));
        return {};
    }

    // -1 when the value is none of the modes.
    int showMode() const
    {
        bool ok = false;
        // Text that is no number clears ok, and a number must also lie in 0 to 2: "1" gives 1,
        // while "3", "x" and an empty value all give -1.
        const int value = parser.value(mode).toInt(&ok);
        return ok && value >= 0 && value <= 2 ? value : -1;
    }

    // parse() relies on this not returning: it has no return of its own after the calls and would
    // otherwise go on with bad arguments.
    [[noreturn]] void usageError(const QString &message) const
    {
        std::fprintf(stderr, "%s: %s\n\n%s", qUtf8Printable(QCoreApplication::applicationName()), qUtf8Printable(message),
                     qUtf8Printable(usageText()));
        std::exit(2);
    }

    QCommandLineParser parser;
    // A plain option, as version is, which parse() looks up itself. Merely parsing it prints
    // nothing and ends nothing, so needsWindow() can run the same parser before the application
    // exists.
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")};
    const QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit.")};
    // Listed for --help only: takePluginPath() has already taken it.
    const QCommandLineOption plugin{QStringLiteral("plugin"),
                                    QStringLiteral("The picker library to load. Default: libcom_Tolvane_Exam.so in "
                                                   "the library folder of the host's own installation."),
                                    QStringLiteral("path")};
    // The id stays text and is not checked here. Its default matches the initial value of
    // HostOptions::instIdText.
    const QCommandLineOption inst{
        QStringLiteral("inst"),
        QStringLiteral("The instrument id text to start with, and the instrument that --check queries. Default: 1."),
        QStringLiteral("id"), QStringLiteral("1")};
    const QCommandLineOption mode{QStringLiteral("mode"),
                                  QStringLiteral("The display mode to start with: 0 modeless, 1 modal pick, 2 none. "
                                                 "Default: 1."),
                                  QStringLiteral("n"), QStringLiteral("1")};
    const QCommandLineOption examText{QStringLiteral("text"),
                                      QStringLiteral("The examination text to start with, names joined by \";\"."),
                                      QStringLiteral("text")};
    // Has no default, so its value is empty when absent, which HostOptions takes as an interactive
    // run.
    const QCommandLineOption screenshot{QStringLiteral("screenshot"),
                                        QStringLiteral("Open the picker, save the screen as a PNG file and exit."),
                                        QStringLiteral("file")};
    const QCommandLineOption seed{QStringLiteral("seed-database"),
                                  QStringLiteral("Create and fill the sample tables in the configured database, "
                                                 "then exit; a database that has them already is left as it is. "
                                                 "An SQLite database's file and folder are created as needed.")};
    const QCommandLineOption check{QStringLiteral("check"),
                                   QStringLiteral("Check the host settings, the picker library, the service "
                                                  "providers and their four services, the database, the query for "
                                                  "the instrument of --inst and the settings store, then exit.")};
};

} // namespace

// Compacts argv in place: kept arguments move down over the removed ones. From {host, --plugin,
// a.so, --mode, 0} with argc 5 the path is "a.so", and {host, --mode, 0} remains with argc 3. When
// the option is repeated, the last path wins.
QString HostOptions::takePluginPath(int &argc, char **argv)
{
    QString path;
    // argv[0], the program's name, stays where it is, so the first kept argument goes to index 1.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        // A trailing --plugin with no word after it is not taken but stays in argv, where the
        // parser reports the missing value.
        if (argument == pluginOption && i + 1 < argc)
            path = QString::fromLocal8Bit(argv[++i]);
        else if (argument.startsWith(QByteArray(pluginOption) + '='))
            path = QString::fromLocal8Bit(argument.mid(qstrlen(pluginOption) + 1));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    // argv stays null-terminated at its new length, as C and C++ programs expect of it.
    argv[argc] = nullptr;
    return path;
}

bool HostOptions::needsWindow(int argc, char **argv)
{
    // Converted by hand, since QCoreApplication::arguments() needs the application object that
    // does not exist yet.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    Parser options;
    // A bad argument is for parse() to report, which needs no window.
    return options.parser.parse(arguments) && options.problem().isEmpty() && options.needsWindow();
}

HostOptions HostOptions::parse(const QStringList &arguments, const QString &pluginPath)
{
    Parser parsed;
    // Comes before --help is looked at, so an unknown option is an error even beside --help.
    if (!parsed.parser.parse(arguments))
        parsed.usageError(parsed.parser.errorText());
    // Tested before problem(), so "--help --mode 9" prints the help and exits with 0 instead of
    // complaining about the mode.
    if (parsed.parser.isSet(parsed.help)) {
        std::fputs(qUtf8Printable(parsed.helpText()), stdout);
        std::exit(0);
    }
    if (parsed.parser.isSet(parsed.version)) {
        std::printf("%s %s\n", qUtf8Printable(QCoreApplication::applicationName()),
                    qUtf8Printable(QCoreApplication::applicationVersion()));
        std::exit(0);
    }
    if (const QString problem = parsed.problem(); !problem.isEmpty())
        parsed.usageError(problem);

    HostOptions options;
    // problem() has turned -1 away by now, so the mode is 0, 1 or 2.
    options.showMode = parsed.showMode();
    // "--plugin=" with nothing after the sign also arrives empty and gets the default.
    options.pluginPath = pluginPath.isEmpty() ? PickerLibrary::defaultPath() : pluginPath;
    options.instIdText = parsed.parser.value(parsed.inst);
    options.examText = parsed.parser.value(parsed.examText);
    options.screenshotPath = parsed.parser.value(parsed.screenshot);
    options.seedDatabase = parsed.parser.isSet(parsed.seed);
    options.check = parsed.parser.isSet(parsed.check);
    return options;
}

} // namespace varn::hostfamily
