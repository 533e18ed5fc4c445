// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "Application.h"

#include "Exception.h"

#include <QApplication>
#include <QMessageBox>

#include <QtGlobal>

namespace varn::platform {

namespace {

Application::ExceptionHandler &installedHandler()
{
    static Application::ExceptionHandler handler;
    return handler;
}

bool userCanSeeMessageBox()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

void Application::handleException(const QString &message) noexcept
{
    try {
        // Through Qt's message handler: stderr by default, and a host or a
        // test that installed its own handler sees it too.
        qCritical("com_Tolvane_Exam: %s", qUtf8Printable(message));
        if (const ExceptionHandler handler = installedHandler())
            handler(message);
        else if (userCanSeeMessageBox())
            QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(), message);
    } catch (...) {
        // Reporting must never become a second failure.
    }
}

void Application::handleCurrentException() noexcept
{
    try {
        handleException(currentExceptionMessage());
    } catch (...) {
        // Reporting must never become a second failure.
    }
}

Application::ExceptionHandler Application::setExceptionHandler(ExceptionHandler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}

} // namespace varn::platform
