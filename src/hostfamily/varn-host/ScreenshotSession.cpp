// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "ScreenshotSession.h"

#include "DesktopSnapshot.h"
#include "HostWindow.h"

#include <QApplication>
#include <QImage>
#include <QTimer>

#include <cstdio>

namespace varn::hostfamily {

class ScreenshotSession::Private
{
public:
    HostWindow *window = nullptr;
    QString filePath;
    bool picking = false;
    bool captured = false;
    int exitCode = 0;
};

ScreenshotSession::ScreenshotSession(HostWindow *window, const QString &filePath, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->window = window;
    d->filePath = filePath;
}

ScreenshotSession::~ScreenshotSession() = default;

void ScreenshotSession::start()
{
    // Queued before the pick, so it runs in whatever event loop comes next:
    // the modal pick's own, or the application's after a modeless show.
    QTimer::singleShot(0, this, &ScreenshotSession::capture);
    d->picking = true;
    d->window->pick();
    d->picking = false;
    if (d->captured)
        Q_EMIT finished(d->exitCode);
}

void ScreenshotSession::capture()
{
    QCoreApplication::processEvents();
    if (DesktopSnapshot::compose(d->window).save(d->filePath, "PNG")) {
        std::printf("Screenshot written to %s\n", qUtf8Printable(d->filePath));
        std::fflush(stdout);
    } else {
        std::fprintf(stderr, "varn-host: could not write the screenshot \"%s\"\n", qUtf8Printable(d->filePath));
        d->exitCode = 1;
    }
    d->captured = true;

    // Modal windows first, innermost first, so each one's event loop can end.
    while (QWidget *modal = QApplication::activeModalWidget()) {
        if (modal == d->window || !modal->close())
            break;
    }
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget != d->window && widget->isVisible())
            widget->close();
    }
    if (!d->picking)
        Q_EMIT finished(d->exitCode);
}

} // namespace varn::hostfamily
