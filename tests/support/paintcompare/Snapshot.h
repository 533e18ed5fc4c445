// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_SNAPSHOT_H
#define VARN_TESTS_SNAPSHOT_H

#include <QImage>

class QWidget;

// A widget as it shows at a scale: its grab at 1, else rendered into an
// image of that device pixel ratio.
QImage snapshot(QWidget *widget, int scale);

#endif
