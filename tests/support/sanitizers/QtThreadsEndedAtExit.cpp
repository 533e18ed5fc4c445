// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT
//
// Linked into every program of a sanitized build: at exit, before
// LeakSanitizer looks for leaks, it waits until the threads Qt has ended
// are gone.
//
// Qt's thread pools (QtGui's paints large areas on one) and QTest's watchdog
// wait for a thread until it has run its last Qt code, not until it has
// exited; its QThreadData is freed after that, from its thread-local storage.
// A leak check that comes in between, which a loaded machine makes likely,
// reports that QThreadData as leaked.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

// The names Qt gives those threads, as the kernel keeps them (15 bytes at most).
bool isEndedQtThread(const std::string &name)
{
    return name == "Thread (pooled)" || name == "QtTest Watchdog";
}

bool anEndedQtThreadRemains()
{
    const std::string self = std::to_string(gettid());
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        if (task.path().filename() == self)
            continue;
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        if (isEndedQtThread(name))
            return true;
    }
    return false;
}

void waitForEndedQtThreads()
{
    // A thread still at work (a program that exits without ending its
    // application) keeps its name: give up after a second.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (anEndedQtThreadRemains() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Registered after the sanitizer runtime registered its own check, so it
// runs before it.
[[maybe_unused]] const int registered = std::atexit(waitForEndedQtThreads);

} // namespace
