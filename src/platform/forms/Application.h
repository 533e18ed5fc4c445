// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_APPLICATION_H
#define VARN_PLATFORM_APPLICATION_H

#include <QString>

#include <exception>
#include <functional>
#include <utility>

namespace varn::platform {

// The one place where failures go that nobody else catches. Nothing may
// propagate through Qt's event dispatch, so every handler that runs from the
// event loop is called through guarded().
namespace Application {

using ExceptionHandler = std::function<void(const QString &message)>;

// Reports a failure: always as a qCritical message (stderr, unless the host
// installed a message handler of its own), and in a message box when a user can
// see one (not on the offscreen or minimal platforms). A handler set with
// setExceptionHandler replaces the message box, as a host's own handler would.
void handleException(const QString &message) noexcept;
void handleCurrentException() noexcept;

// Installs a handler and returns the previous one.
ExceptionHandler setExceptionHandler(ExceptionHandler handler);

// Runs f, reporting whatever it throws. Returns whether it ran through.
template<typename F>
bool guarded(F &&f) noexcept
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        handleCurrentException();
        return false;
    }
}

// A callable that runs f through guarded(), for connecting event handlers.
template<typename F>
auto guard(F f)
{
    return [f = std::move(f)](auto &&...args) { guarded([&] { f(std::forward<decltype(args)>(args)...); }); };
}

}

} // namespace varn::platform

#endif
