// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOST_HOSTOPTIONS_H
#define VARN_HOST_HOSTOPTIONS_H

#include <QString>
#include <QStringList>

namespace varn::hostfamily {

// The reference host's command line.
struct HostOptions
{
    QString pluginPath;
    QString instIdText = QStringLiteral("1");
    int showMode = 1;
    QString examText;
    QString screenshotPath; // empty: run interactively
    bool seedDatabase = false; // seed the configured database and exit
    bool check = false; // check the workstation's setup and exit

    // Removes --plugin PATH (or --plugin=PATH) from argv and returns PATH,
    // empty when absent. Called before QApplication exists, because Qt reads
    // --plugin as its own -plugin option.
    static QString takePluginPath(int &argc, char **argv);

    // Whether the command line asks for the host's window: --help, --version,
    // --seed-database and --check need none, nor does a command line that is
    // wrong. Decided from argv alone, before any application object exists,
    // because a QApplication needs a display. Qt's own options (-platform,
    // -style, ...) are ignored here.
    static bool needsWindow(int argc, char **argv);

    // Parses the rest of the arguments; --help and --version print and exit
    // with status 0, bad arguments print why and the usage on stderr and exit
    // with status 2. An
    // empty pluginPath becomes PickerLibrary::defaultPath().
    static HostOptions parse(const QStringList &arguments, const QString &pluginPath);
};

} // namespace varn::hostfamily

#endif
