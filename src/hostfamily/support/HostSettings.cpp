// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "HostSettings.h"

#include "ConnectOptions.h"
#include "IniDocument.h"

#include <QFile>
#include <QHash>
#include <QPair>
#include <QStandardPaths>
#include <QStringList>

#include <stdexcept>

namespace varn::hostfamily {

namespace {

// Loads the host family's INI file into memory when a settings object is constructed and answers
// the getters from there. read() parses the file and add() files each entry under "Section/Key",
// noting a fault beside the value instead of throwing. The getters for settings go through text()
// or given(), which raise a noted fault only when asked, so one bad key leaves the others usable.
// The port and the connection options are checked further on each call, by rules that depend on
// the driver. Messages show values through quoted(), which masks secrets.
const QString postgresDriver = QStringLiteral("QPSQL");
const QString configFileName = QStringLiteral("varn/varn-host.conf");

// Only builds the path; neither the folder nor the file has to exist.
QString varnLocation(QStandardPaths::StandardLocation location, const QString &fileName)
{
    return QStandardPaths::writableLocation(location) + QStringLiteral("/varn/") + fileName;
}

// Checks the digits itself because toInt() would also take a sign or surrounding blanks, such as
// "+80". "5432" passes, "0" and "70000" fail the range, and "123456" fails on length.
bool isPortNumber(QStringView text)
{
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    const int port = text.toInt();
    return port >= 1 && port <= 65535;
}

// The options that Host, Port and Name give; in ConnectOptions they would
// override those keys silently, and a failure would name the wrong server.
const QList<QPair<QString, QString>> optionsOfTheirOwnKey = {
    {QStringLiteral("host"), QStringLiteral("Database/Host")},
    {QStringLiteral("hostaddr"), QStringLiteral("Database/Host")},
    {QStringLiteral("port"), QStringLiteral("Database/Port")},
    {QStringLiteral("dbname"), QStringLiteral("Database/Name")},
};

// Long enough to recognise a value, short enough for a message box.
const qsizetype longestQuotedValue = 200;

// A value as a message quotes it: secrets masked, a long one cut.
QString quoted(const QString &value)
{
    // Masked before it is cut, so that the masking sees the whole value. The character count in
    // the message is that of the value as written, not of the masked text.
    QString text = ConnectOptions::masked(value);
    if (text.size() > longestQuotedValue)
        text = QStringLiteral("%1… (%2 characters)").arg(text.left(longestQuotedValue)).arg(value.size());
    return u'"' + text + u'"';
}

} // namespace

class HostSettings::Private
{
public:
    struct Setting
    {
        QString value;
        int line = 0;
        // Empty means usable; otherwise it continues the sentence that fail() starts.
        QString problem; // why the value cannot be used as written
    };

    void read()
    {
        QFile file(configPath);
        // Noted before the file is opened, so a file that exists but cannot be read counts as
        // found and gives a fileProblem, while a missing one is no fault.
        found = file.exists();
        if (!found)
            return;
        if (!file.open(QIODevice::ReadOnly)) {
            fileProblem = QStringLiteral("Could not read the host settings file \"%1\": %2").arg(configPath, file.errorString());
            return;
        }
        const IniDocument document = IniDocument::fromBytes(file.readAll());
        QString section;
        // The document has one entry for each line of the file, comments and blank lines included,
        // so index + 1 is the line number an editor shows.
        for (qsizetype i = 0; i < document.lines.size(); ++i) {
            const IniLine &line = document.lines.at(i);
            // Entries before the first section header get an empty section, as in "/Name", which
            // matches no key asked for here.
            if (line.kind == IniLine::Section)
                section = line.name;
            else if (line.kind == IniLine::Entry)
                add(section + u'/' + line.name, line, int(i) + 1);
        }
    }

    // Keys are compared exactly, case included. A section that appears twice is merged, so the
    // same key in both parts counts as given twice.
    void add(const QString &key, const IniLine &line, int lineNumber)
    {
        const auto earlier = settings.constFind(key);
        if (earlier != settings.cend()) {
            settings[key].problem = QStringLiteral("is given twice, on lines %1 and %2").arg(earlier->line).arg(lineNumber);
            return;
        }
        Setting &setting = settings[key];
        setting.value = line.value;
        setting.line = lineNumber;
        // Only the first fault that applies is kept. Encoding comes first, since text that failed
        // to decode holds replacement characters and is not what the file says.
        if (line.notUtf8)
            setting.problem = QStringLiteral("on line %1 is not UTF-8 text").arg(lineNumber);
        else if (line.value.contains(QChar(0)))
            setting.problem = QStringLiteral("on line %1 holds a NUL character, which would cut the value short there").arg(lineNumber);
        else if (line.valueQuotingBroken)
            setting.problem = QStringLiteral("on line %1 starts with a double quote but is not one quoted text "
                                             "(a quote inside one is written \\\"): %2")
                                  .arg(lineNumber)
                                  .arg(quoted(line.value));
    }

    // The one place that throws.
    [[noreturn]] static void raise(const QString &message) { throw std::runtime_error(message.toStdString()); }

    [[noreturn]] void fail(const QString &key, const QString &problem) const
    {
        raise(QStringLiteral("The host setting %1 in \"%2\" %3").arg(key, configPath, problem));
    }

    // Whether the file gives the key at all, whatever its value.
    bool given(const QString &key) const
    {
        if (!fileProblem.isEmpty())
            raise(fileProblem);
        return settings.contains(key);
    }

    // The value as written, or fallback when the key is not given.
    QString text(const QString &key, const QString &fallback = QString()) const
    {
        if (!fileProblem.isEmpty())
            raise(fileProblem);
        // The fallback stands in for a missing key only. "Name=" with nothing after it is given,
        // and returns an empty text.
        const auto setting = settings.constFind(key);
        if (setting == settings.cend())
            return fallback;
        if (!setting->problem.isEmpty())
            fail(key, setting->problem);
        return setting->value;
    }

    // Unlike text(), this treats an empty value as not given. A fraction such as "1.5" or a number
    // beyond int's range fails.
    int integer(const QString &key, int fallback) const
    {
        const QString value = text(key);
        if (value.isEmpty())
            return fallback;
        bool ok = false;
        const int number = value.toInt(&ok);
        if (!ok)
            fail(key, QStringLiteral("is %1, which is not a whole number").arg(quoted(value)));
        return number;
    }

    // A single valid port returns early for every driver, whatever the number of hosts. Only QPSQL
    // goes on to the list form.
    QString port(const QString &driver, const QString &host) const
    {
        const QString key = QStringLiteral("Database/Port");
        const QString value = text(key);
        if (value.isEmpty() || isPortNumber(value))
            return value;
        if (driver != postgresDriver)
            fail(key, QStringLiteral("is %1, which is not a port number from 1 to 65535").arg(quoted(value)));
        // split() keeps empty parts, so "5432," counts as two ports; an empty part is let through
        // by the check below.
        const QStringList ports = value.split(u',');
        for (const QString &port : ports) {
            if (!port.isEmpty() && !isPortNumber(port))
                fail(key, QStringLiteral("is %1, which is not a port number from 1 to 65535 or a comma-separated "
                                         "list of them")
                              .arg(quoted(value)));
        }
        // Hosts "a,b" with ports "5432,5433" match two to two, while a third port is refused. The
        // count is skipped for an empty host, because splitting an empty text still gives one
        // part.
        const qsizetype hosts = host.split(u',').size();
        if (!host.isEmpty() && ports.size() != hosts)
            fail(key, QStringLiteral("names %1 ports for the %2 hosts of Database/Host; give one port for all "
                                     "or one for each host")
                          .arg(ports.size())
                          .arg(hosts));
        return value;
    }

    // For QPSQL, options that libpq would read otherwise than they are
    // written, or that would weaken the connection unseen, are refused.
    QString connectOptions(const QString &driver) const
    {
        const QString key = QStringLiteral("Database/ConnectOptions");
        const QString value = text(key);
        // The checks below follow libpq's syntax, so another driver's options are returned without
        // being parsed.
        if (driver != postgresDriver)
            return value;
        const ConnectOptions options(value);
        if (!options.problem().isEmpty())
            fail(key, QStringLiteral("%1: %2").arg(options.problem(), quoted(value)));
        QHash<QString, int> named;
        for (const ConnectOptions::Option &option : options.options()) {
            // A new hash entry starts at 0, so the count reaches 2 at the second use of the
            // keyword.
            if (++named[option.keyword] == 2)
                fail(key, QStringLiteral("names the option %1 twice, and libpq would take the last silently: %2")
                              .arg(option.keyword, quoted(value)));
            for (const auto &[keyword, ownKey] : optionsOfTheirOwnKey) {
                if (option.keyword == keyword)
                    fail(key, QStringLiteral("gives %1, which belongs in %2: %3").arg(keyword, ownKey, quoted(value)));
            }
            // Refused only when Database/User has a value. Asking for it can itself throw, when
            // that key has a fault of its own.
            if (option.keyword == QLatin1String("user") && !text(QStringLiteral("Database/User")).isEmpty())
                fail(key, QStringLiteral("gives user, which Database/User gives too: %1").arg(quoted(value)));
        }
        // The options were parsed only to check them; the caller gets the text as written.
        return value;
    }

    QString configPath;
    bool found = false;
    // When set, it is raised for whichever key is asked for, since nothing is known of the file's
    // content.
    QString fileProblem;
    QHash<QString, Setting> settings;
};

// A variable that is set but empty still counts as set: the path is then empty, no file is found
// and the defaults apply.
HostSettings::HostSettings()
    : HostSettings(qEnvironmentVariableIsSet("VARN_HOST_CONFIG") ? qEnvironmentVariable("VARN_HOST_CONFIG") : defaultConfigPath())
{
}

HostSettings::HostSettings(const QString &configPath)
    : d(std::make_unique<Private>())
{
    // The path has to be set first, as read() opens it and puts it in its message.
    d->configPath = configPath;
    d->read();
}

// Copies the loaded settings and their noted faults; the file is not read again.
HostSettings::HostSettings(const HostSettings &other)
    : d(std::make_unique<Private>(*other.d))
{
}

HostSettings &HostSettings::operator=(const HostSettings &other)
{
    *d = *other.d;
    return *this;
}

// Defined here, where Private is complete, as the unique_ptr needs for deleting it.
HostSettings::~HostSettings() = default;

QString HostSettings::defaultConfigPath()
{
    const QString found = QStandardPaths::locate(QStandardPaths::GenericConfigLocation, configFileName);
    return found.isEmpty() ? varnLocation(QStandardPaths::GenericConfigLocation, QStringLiteral("varn-host.conf")) : found;
}

QStringList HostSettings::searchedConfigPaths()
{
    QStringList paths;
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        paths.append(folder + u'/' + configFileName);
    return paths;
}

QString HostSettings::configPath() const
{
    return d->configPath;
}

bool HostSettings::configFound() const
{
    return d->found;
}

QString HostSettings::databaseDriver() const
{
    return d->text(QStringLiteral("Database/Driver"), QStringLiteral("QSQLITE"));
}

QString HostSettings::databaseName() const
{
    return d->text(QStringLiteral("Database/Name"),
                   varnLocation(QStandardPaths::GenericDataLocation, QStringLiteral("sample.sqlite")));
}

bool HostSettings::usesSampleDatabase() const
{
    // Asks whether the key is given, not whether it has a value, to agree with databaseName(): an
    // empty "Name=" does not select the sample database.
    return !d->given(QStringLiteral("Database/Name"));
}

QString HostSettings::databaseHost() const
{
    return d->text(QStringLiteral("Database/Host"));
}

QString HostSettings::databasePort() const
{
    // Reads the driver and the host as well, so a fault in either of those keys is thrown from
    // here too.
    return d->port(databaseDriver(), databaseHost());
}

QString HostSettings::databaseUser() const
{
    return d->text(QStringLiteral("Database/User"));
}

QString HostSettings::databaseConnectOptions() const
{
    return d->connectOptions(databaseDriver());
}

QString HostSettings::iniFilePath() const
{
    return d->text(QStringLiteral("Common/IniFile"),
                   varnLocation(QStandardPaths::GenericConfigLocation, QStringLiteral("varn.ini")));
}

int HostSettings::displayStyle() const
{
    return d->integer(QStringLiteral("BaseInfo/DisplayStyle"), 0);
}

} // namespace varn::hostfamily
