// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_TESTS_CONTRASTRATIO_H
#define VARN_TESTS_CONTRASTRATIO_H

#include <QColor>

// WCAG 2.1's contrast ratio of two colours, from 1 (the same) to 21 (black
// and white): (L1 + 0.05) / (L2 + 0.05) of their relative luminances.
double contrastRatio(const QColor &a, const QColor &b);

#endif
