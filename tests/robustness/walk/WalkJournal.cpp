// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT
#include "WalkJournal.h"

#include <csignal>
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace walk {

namespace {

// Keeps a text account of a random walk in memory and gets it to stderr when the process dies,
// whether by a fatal signal or by a sanitizer ending it. Each change to the journal renders the
// whole report again into one global byte array, and the crash paths just write those bytes out.
// That array and the saved signal handlers are shared by the whole process, so one journal may
// exist at a time. The list holds at most 25 operations: adding a 26th drops the oldest.
constexpr int kept = 25;

// What a dying process writes: rendered after every step, since nothing
// may be formatted in a signal handler.
QByteArray crashText;
const int fatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previousActions[std::size(fatalSignals)];

void writeCrashText()
{
    const char *data = crashText.constData();
    qsizetype left = crashText.size();
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, size_t(left));
        // write may take fewer bytes than asked, hence the loop; an error or a zero ends it, since
        // retrying could hang a dying process.
        if (written <= 0)
            return;
        data += written;
        left -= written;
    }
}

void onFatalSignal(int signal, siginfo_t *info, void *context)
{
    writeCrashText();
    for (size_t i = 0; i < std::size(fatalSignals); ++i) {
        if (fatalSignals[i] != signal)
            continue;
        // On to the handler that was there before (Qt Test's), or the default.
        sigaction(signal, &previousActions[i], nullptr);
        const struct sigaction &previous = previousActions[i];
        // SA_SIGINFO tells which of the two handler members is valid. For a default or ignored
        // action the signal is raised again; it is blocked while this handler runs, so it arrives
        // on return.
        if (previous.sa_flags & SA_SIGINFO)
            previous.sa_sigaction(signal, info, context);
        else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN)
            previous.sa_handler(signal);
        else
            raise(signal);
    }
}

// A sanitizer that finds a fault ends the process itself. Each sanitizer
// runtime loaded (GCC loads ASan's and UBSan's apart) keeps a death
// callback of its own; a build without sanitizers has none.
void setSanitizerDeathCallbacks(void (*callback)())
{
    using Setter = void (*)(void (*)());
    // Static, because a lambda passed as a C function pointer can capture nothing.
    static void (*wanted)() = nullptr;
    wanted = callback;
    if (const auto set = reinterpret_cast<Setter>(dlsym(RTLD_DEFAULT, "__sanitizer_set_death_callback")))
        set(wanted);
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *) -> int {
            if (!info->dlpi_name || !*info->dlpi_name)
                return 0;
            // RTLD_NOLOAD gives a handle only for a library already loaded; dlclose returns the
            // reference that took.
            if (void *handle = dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD)) {
                if (const auto set = reinterpret_cast<Setter>(dlsym(handle, "__sanitizer_set_death_callback")))
                    set(wanted);
                dlclose(handle);
            }
            return 0;
        },
        nullptr);
}

} // namespace

WalkJournal::WalkJournal()
{
    struct sigaction action = {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(fatalSignals); ++i)
        sigaction(fatalSignals[i], &action, &previousActions[i]);
    setSanitizerDeathCallbacks(writeCrashText);
}

WalkJournal::~WalkJournal()
{
    // The callbacks and handlers go before the text is cleared, so that none of them can still
    // read it.
    setSanitizerDeathCallbacks(nullptr);
    for (size_t i = 0; i < std::size(fatalSignals); ++i)
        sigaction(fatalSignals[i], &previousActions[i], nullptr);
    crashText.clear();
}

void WalkJournal::start(quint64 seed, int steps)
{
    m_seed = seed;
    m_steps = steps;
    m_step = 0;
    m_last.clear();
    m_world.clear();
    // Rendered before the first step too, so that an early crash already names the seed.
    render();
}

void WalkJournal::add(int step, const QString &operation)
{
    m_step = step;
    m_last.append(QStringLiteral("  step %1: %2").arg(step).arg(operation));
    if (m_last.size() > kept)
        m_last.removeFirst();
    render();
}

void WalkJournal::detail(const QString &text)
{
    // last() must not be called on an empty list.
    if (m_last.isEmpty())
        return;
    m_last.last() += QStringLiteral("; ") + text;
    render();
}

void WalkJournal::setWorld(const QString &world)
{
    m_world = world;
    render();
}

QString WalkJournal::report(int step, const QString &what) const
{
    // The three texts go in through one arg call, so a "%1" inside an operation is not taken for a
    // marker.
    return QStringLiteral("random walk seed %1 failed at step %2 of %3: %4\nlast operations:\n%5\n"
                          "before the last one, %6\nreplay: VARN_WALK_SEED=%1 VARN_WALK_STEPS=%3 tst_randomwalk")
        .arg(m_seed)
        .arg(step)
        .arg(m_steps)
        .arg(what, m_last.join(QLatin1Char('\n')), m_world);
}

void WalkJournal::render()
{
    crashText = ('\n' + report(m_step, QStringLiteral("the process died (above or below)")) + '\n').toUtf8();
}

} // namespace walk
