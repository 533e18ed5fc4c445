// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "FrameCounter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

// Turns events seen by a filter on the application object into a frame count. Requests to the
// window advance one counter, and the first paint after them adds a frame. Both waiting methods
// run the event loop, which feeds the filter, so the application object must outlive the counter.
FrameCounter::FrameCounter(QWidget *window)
    : m_window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

FrameCounter::~FrameCounter()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool FrameCounter::waitForFrame(int timeoutMs)
{
    const int before = m_frames;
    const QDeadlineTimer deadline(timeoutMs);
    while (m_frames == before && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Compares counts, not the deadline, so a frame painted in the last pass still succeeds.
    return m_frames > before;
}

void FrameCounter::runEventLoopFor(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(std::max<qint64>(1, deadline.remainingTime())));
}

bool FrameCounter::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_window)
        return false;
    switch (event->type()) {
    case QEvent::Expose:
    case QEvent::UpdateRequest:
        // A frame starts: Qt paints what is dirty and flushes it.
        if (watched == m_window || watched == m_window->windowHandle())
            ++m_requests;
        break;
    case QEvent::Paint:
        // With m_requests at 3, the first widget painted stores 3 and adds a frame; its siblings
        // then match and add none. The initial -1 lets a paint before any request count.
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == m_window && m_paintedRequest != m_requests) {
            m_paintedRequest = m_requests;
            ++m_frames;
        }
        break;
    default:
        break;
    }
    return false;
}
