// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_HOSTFAMILY_LOADEDLIBPQ_H
#define VARN_HOSTFAMILY_LOADEDLIBPQ_H

#include <libpq-fe.h>

// libpq as the QPSQL driver loaded it. The reference family links no libpq
// of its own: a host on SQLite then maps neither libpq nor what libpq brings
// along (libssl, libcrypto, Kerberos, LDAP, ...), and its first pick costs
// no more than the picker's own. Whoever holds a PGconn has libpq loaded,
// and its functions are looked up there when they are needed.
namespace varn::hostfamily::LoadedLibpq {

// Whether libpq, having read what the server sent, finds the connection
// gone (PQconsumeInput, then PQstatus). False where libpq is not loaded or
// lacks the two calls, which a warning names.
bool connectionBroken(PGconn *connection);

}

#endif
