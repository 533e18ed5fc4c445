// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_BENCH_DESIGNSCREEN_H
#define VARN_BENCH_DESIGNSCREEN_H

#include <QTemporaryFile>

// The offscreen platform on one screen of the picker's design width,
// 1024 x 768, unless QT_QPA_PLATFORM names another; made before the
// application, kept while it lives.
class DesignScreen
{
public:
    DesignScreen();

private:
    QTemporaryFile m_description;
};

#endif
