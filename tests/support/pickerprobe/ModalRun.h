// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_MODALRUN_H
#define VARN_TESTS_MODALRUN_H

#include <functional>

class QWidget;

namespace ModalRun {

// The picker window, the one on screen where a freed one still lives on
// beside it; nullptr when none exists.
QWidget *pickerWindow();

// Calls show, which runs a modal pick, and runs during() once the dialog is
// up inside its run. A run that during() does not end is cancelled after a
// few seconds, and the test fails. Returns what show answered.
bool run(const std::function<bool()> &show, const std::function<void()> &during);

}

#endif
