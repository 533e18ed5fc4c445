// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_BENCH_FIRSTSHOW_H
#define VARN_BENCH_FIRSTSHOW_H

#include <QObject>
#include <QString>

#include <functional>

// What one cold start program measures of its first pop-up, from inside:
// its own host window shown first, then, from the moment the pop-up is asked
// for, the time to the pop-up's first painted frame, when the pop-up's
// window was mapped (exposed), and what the pop-up added to the process's
// memory over a baseline trimmed with malloc_trim: the heap in use, the
// resident file pages (libraries, fonts) and the shared memory (an X
// server's image buffers). It writes them on one line of its standard
// output for bench_coldstart:
//
//     frame_ns=<n> mapped_ns=<CLOCK_MONOTONIC> heap=<bytes> file=<bytes> shm=<bytes>
class FirstShow : public QObject
{
public:
    // popUpName: the objectName of the pop-up's window.
    explicit FirstShow(const QString &popUpName);
    ~FirstShow() override;

    // Shows a small host window, waits until it is exposed, takes the
    // baseline, runs popUp and waits for the pop-up's first frame; then
    // writes the line. Returns the program's exit status.
    int run(const std::function<void()> &popUp);

    // The clock of mapped_ns, which every process reads alike.
    static qint64 monotonicNs();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_popUpName;
    bool m_painted = false;
    qint64 m_mappedNs = 0;
};

#endif
