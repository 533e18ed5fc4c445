// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

/// \file
/// The picker plug-in's two exported functions, for a host that links the
/// plug-in or, as hosts do, loads it at run time by its path. The CMake
/// package gives the path of its installation's plug-in as
/// `Varn_PICKER_PLUGIN` (pkg-config: `pkg-config --variable=picker_plugin varn`):
///
/// \code
/// # CMakeLists.txt
/// find_package(Varn 1.0 REQUIRED)
/// target_link_libraries(myhost PRIVATE Varn::Picker)
/// target_compile_definitions(myhost PRIVATE VARN_PICKER_PLUGIN="${Varn_PICKER_PLUGIN}")
/// \endcode
/// \code
/// // myhost.cpp
/// QLibrary picker(QStringLiteral(VARN_PICKER_PLUGIN)); // .../libcom_Tolvane_Exam.so
/// auto show = reinterpret_cast<ShowVarnImeWindowFunction>(picker.resolve("ShowVarnImeWindow"));
/// auto free = reinterpret_cast<FreeVarnImeWindowFunction>(picker.resolve("FreeVarnImeWindow"));
/// \endcode
///
/// Both act only on the GUI thread of a QApplication (elsewhere they log why
/// and answer false), and no exception ever leaves either. The whole contract:
/// docs/contracts.md in the sources.
#ifndef VARN_PICKER_H
#define VARN_PICKER_H

#include <QString>

class QObject;

/// The library's base name: the file is libcom_Tolvane_Exam.so. A QLibrary
/// given only this name looks in the loader's search path, where neither
/// installed layout puts the plug-in; load it by its path.
#define VARN_PICKER_LIBRARY_BASENAME "com_Tolvane_Exam"

/// Shows the picker for \a target, a QObject with a read-write QString
/// property "text" and a readable quint8 property "ShowMode": 0 shows the
/// picker modelessly on top and returns at once, 1 runs a modal pick that
/// writes the confirmed names, joined by ";", into "text", any other value
/// shows nothing. \a instIdText is the instrument, a decimal integer
/// (anything else means 0). Answers false after a failure, which the user has
/// been told about through the host's Prompt; Cancel is no failure.
extern "C" bool ShowVarnImeWindow(QObject *target, QString instIdText);
/// Ends the picker; afterwards the host may unload the library. A host that
/// unloads it without this is not harmed: the library keeps itself loaded
/// until freed, and its picker goes with the QApplication.
extern "C" bool FreeVarnImeWindow();

/// What QLibrary::resolve gives for ShowVarnImeWindow(), cast to this.
typedef bool (*ShowVarnImeWindowFunction)(QObject *target, QString instIdText);
/// What QLibrary::resolve gives for FreeVarnImeWindow(), cast to this.
typedef bool (*FreeVarnImeWindowFunction)();

#endif
