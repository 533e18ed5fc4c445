// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "DesignScreen.h"

#include <QFile>

// Writes a one-screen description to a temporary file and points QT_QPA_PLATFORM at it; a platform
// already set, or a file that fails to open, leaves the environment untouched.
DesignScreen::DesignScreen()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !m_description.open())
        return;
    m_description.write(R"({ "screens": [ { "name": "bench", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96 } ] })");
    m_description.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(m_description.fileName()));
}
