// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_SAYLINE_H
#define VARN_TESTS_SAYLINE_H

#include <QString>

#include <cstdio>

// One line on stdout, at once: the helper processes of the tests answer the
// test that drives them line by line.
inline void sayLine(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

#endif
