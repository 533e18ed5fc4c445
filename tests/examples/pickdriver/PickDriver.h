// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_PICKDRIVER_H
#define VARN_TESTS_PICKDRIVER_H

#include <QObject>

// Runs one whole pick in the host it was loaded into, as a user would: once
// the host's event loop runs, it clicks the host's button "pickButton";
// inside the picker's modal run it reads the list, ticks the items whose
// indexes VARN_PICK_DRIVER_TICKS names (comma-separated) and clicks OK. Then
// it prints what it saw as one JSON object on stdout, { "items", "geometry",
// "text" } or { "error" }, and ends the host's event loop with 0 or 2.
class PickDriver : public QObject
{
    Q_OBJECT

public:
    PickDriver();

private:
    void pick();
};

#endif
