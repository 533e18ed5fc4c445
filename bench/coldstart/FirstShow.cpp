// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "FirstShow.h"

#include "MemoryUse.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace {

// Runs the event loop until done says so; false after ten seconds.
template<typename Done>
bool waitFor(Done done)
{
    const QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

} // namespace

qint64 FirstShow::monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The cast comes before the multiplication so that it is done in 64 bits: 5 s and 20 ns give
    // 5000000020, beyond a 32-bit integer.
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

FirstShow::FirstShow(const QString &popUpName)
    : m_popUpName(popUpName)
{
    // A filter on the application sees the events of every object in its thread, so the pop-up is
    // recognised by name without a pointer to it. The application must exist by now and outlive
    // this object, whose destructor uses it again.
    QCoreApplication::instance()->installEventFilter(this);
}

FirstShow::~FirstShow()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool FirstShow::eventFilter(QObject *watched, QEvent *event)
{
    const auto inPopUp = [this](QObject *object) {
        // Child widgets get paint events of their own; window() climbs to the top-level widget, so
        // a paint of any child counts.
        if (object->isWidgetType())
            return static_cast<QWidget *>(object)->window()->objectName() == m_popUpName;
        // Qt names the native window behind a widget after the widget, with "Window" appended:
        // BareDialog gives BareDialogWindow.
        if (object->isWindowType())
            return object->objectName() == m_popUpName + QLatin1String("Window");
        return false;
    };
    // Expose is also sent when a window stops being exposed, hence the isExposed() test; the zero
    // test keeps the first time.
    if (event->type() == QEvent::Expose && m_mappedNs == 0 && watched->isWindowType() && inPopUp(watched)
        && static_cast<QWindow *>(watched)->isExposed())
        m_mappedNs = monotonicNs();
    else if (event->type() == QEvent::Paint && !m_painted && inPopUp(watched))
        m_painted = true;
    return false;
}

int FirstShow::run(const std::function<void()> &popUp)
{
    QWidget host;
    host.setWindowTitle(QStringLiteral("host"));
    auto *layout = new QVBoxLayout(&host);
    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("field"));
    layout->addWidget(field);
    host.resize(400, 80);
    host.show();
    if (!waitFor([&host] { return host.windowHandle() && host.windowHandle()->isExposed(); })) {
        std::fprintf(stderr, "The host window was not exposed\n");
        return 1;
    }
    QCoreApplication::processEvents();

    // Memory is read before the clock starts and, below, after it stops, so that reading it is not
    // timed.
    const MemoryUse before = MemoryUse::now();
    const qint64 start = monotonicNs();
    popUp();
    // A frame painted as the pop-up was shown has been flushed once the call returns.
    if (!waitFor([this] { return m_painted && m_mappedNs != 0; })) {
        std::fprintf(stderr, "The pop-up %s painted no frame\n", qPrintable(m_popUpName));
        return 1;
    }
    const qint64 frame = monotonicNs() - start;
    const MemoryUse after = MemoryUse::now();
    // mapped_ns stays an absolute clock reading, because bench_coldstart subtracts the moment it
    // started this process.
    std::printf("frame_ns=%lld mapped_ns=%lld heap=%lld file=%lld shm=%lld\n", frame, m_mappedNs, after.heap - before.heap,
                after.file - before.file, after.shm - before.shm);
    std::fflush(stdout);
    return 0;
}
