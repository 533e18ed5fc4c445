// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "LoadedLibpq.h"

#include <QScopeGuard>
#include <QtGlobal>

#include <dlfcn.h>

namespace varn::hostfamily {

namespace {

// libpq's name as the loader knows it; its ABI has been 5 since PostgreSQL 8.0.
constexpr const char *libpqName = "libpq.so.5";

} // namespace

bool LoadedLibpq::connectionBroken(PGconn *connection)
{
    // The image already loaded, or none: never a copy of libpq of our own.
    void *libpq = dlopen(libpqName, RTLD_LAZY | RTLD_NOLOAD);
    if (!libpq) {
        qWarning("Cannot tell whether the PostgreSQL connection was lost: %s is not loaded (%s)", libpqName, dlerror());
        return false;
    }
    const auto release = qScopeGuard([libpq] { dlclose(libpq); });
    const auto consumeInput = reinterpret_cast<decltype(&PQconsumeInput)>(dlsym(libpq, "PQconsumeInput"));
    const auto status = reinterpret_cast<decltype(&PQstatus)>(dlsym(libpq, "PQstatus"));
    if (!consumeInput || !status) {
        qWarning("Cannot tell whether the PostgreSQL connection was lost: %s lacks PQconsumeInput or PQstatus", libpqName);
        return false;
    }
    consumeInput(connection);
    return status(connection) == CONNECTION_BAD;
}

} // namespace varn::hostfamily
