#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# Each binary named exists and links no library that a setup on SQLite does
# not use: libpq, which the QPSQL driver loads for a setup on PostgreSQL, and
# libssl and libcrypto, which libpq brings; none is among its NEEDED entries.
#   no-server-libraries.sh <binary>...
set -euo pipefail

status=0
for binary in "$@"; do
    if [[ ! -f $binary ]]; then
        echo "$binary: no such file" >&2
        status=1
        continue
    fi
    needed=$(readelf --dynamic --wide "$binary" | sed -n 's/^.*(NEEDED).*\[\(.*\)\]$/\1/p')
    server=$(grep -E '^lib(pq|ssl|crypto)\.so' <<<"$needed" || true)
    if [[ -n $server ]]; then
        echo "$binary links $(tr '\n' ' ' <<<"$server")which a setup on SQLite does not use: reach them through what loaded them" >&2
        status=1
    else
        echo "$binary links only $(tr '\n' ' ' <<<"$needed")"
    fi
done
exit "$status"
