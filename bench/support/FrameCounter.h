// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_BENCH_FRAMECOUNTER_H
#define VARN_BENCH_FRAMECOUNTER_H

#include <QObject>
#include <QPointer>

class QWidget;

// Counts the frames a top-level widget paints: each expose or update
// request of its window after which it or a child of it gets a paint event.
class FrameCounter : public QObject
{
public:
    explicit FrameCounter(QWidget *window);
    ~FrameCounter() override;

    int frames() const { return m_frames; }
    // Runs the event loop until one more frame has been painted; false when
    // none came within timeoutMs.
    bool waitForFrame(int timeoutMs = 5000);
    // Runs the event loop for ms milliseconds, counting what it paints.
    static void runEventLoopFor(int ms);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    int m_frames = 0;
    int m_requests = 0;
    int m_paintedRequest = -1;
};

#endif
