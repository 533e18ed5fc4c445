// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_ENTRYPOINTS_H
#define VARN_TESTS_ENTRYPOINTS_H

#include <QString>

class QObject;

// The plug-in's exported functions, declared as a host declares them.
extern "C" bool ShowVarnImeWindow(QObject *target, QString instIdText);
extern "C" bool FreeVarnImeWindow();

#endif
