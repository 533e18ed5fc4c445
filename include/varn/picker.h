// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

// The picker plug-in's two exported functions, for a host that links the
// plug-in or, as hosts do, loads it at run time:
//
//     QLibrary picker(QStringLiteral(VARN_PICKER_LIBRARY_BASENAME)); // libcom_Tolvane_Exam.so
//     auto show = reinterpret_cast<ShowVarnImeWindowFunction>(picker.resolve("ShowVarnImeWindow"));
//     auto free = reinterpret_cast<FreeVarnImeWindowFunction>(picker.resolve("FreeVarnImeWindow"));
//
// Both act only on the GUI thread of a QApplication (elsewhere they log why
// and answer false), and no exception ever leaves either. The target is a
// QObject with a read-write QString property "text" and a readable quint8
// property "ShowMode": 0 shows the picker modelessly on top, 1 runs a modal
// pick that writes the confirmed names, joined by ";", into "text", any
// other value shows nothing. instIdText is the instrument, a decimal
// integer (anything else means 0). ShowVarnImeWindow answers false after a
// failure, which the user has been told about. FreeVarnImeWindow ends the
// picker; afterwards the host may unload the library. A host that unloads it
// without Free is not harmed: the library keeps itself loaded until freed,
// and its picker goes with the QApplication. The whole contract:
// docs/contracts.md in the sources.
#ifndef VARN_PICKER_H
#define VARN_PICKER_H

#include <QString>

class QObject;

// The library's base name, as QLibrary takes it: the file is
// libcom_Tolvane_Exam.so.
#define VARN_PICKER_LIBRARY_BASENAME "com_Tolvane_Exam"

extern "C" bool ShowVarnImeWindow(QObject *target, QString instIdText);
extern "C" bool FreeVarnImeWindow();

// What QLibrary::resolve gives for each, cast to these.
typedef bool (*ShowVarnImeWindowFunction)(QObject *target, QString instIdText);
typedef bool (*FreeVarnImeWindowFunction)();

#endif
