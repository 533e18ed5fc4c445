#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# partition-session.sh STATE_DIR PROGRAM [ARGUMENTS...]
#
# Runs PROGRAM inside a network namespace made for this run alone, with a
# primary and a streaming standby of a throw-away cluster listening there on
# TCP at 127.0.0.2 and 127.0.0.3 (postgres-test-server.sh, its state in
# STATE_DIR), so that the program may drop the primary's packets with nftables
# without touching the machine's own network. The program learns the state
# folder and the addresses from VARN_PARTITION_STATE, VARN_PARTITION_PRIMARY
# and VARN_PARTITION_STANDBY. Everything made is removed at the end; where no
# namespace can be made the session exits 77, saying why.
set -euo pipefail

usage="usage: $0 STATE_DIR PROGRAM [ARGUMENTS...]"
state=${1:?$usage}
shift
[[ $# -gt 0 ]] || { echo "$usage" >&2; exit 2; }
server_script="$(dirname "${BASH_SOURCE[0]}")/../backend/postgres-test-server.sh"
primary=127.0.0.2
standby=127.0.0.3

skip() {
    echo "SKIP: $*"
    exit 77
}

command -v ip >/dev/null || skip "no ip command (install iproute2)"
command -v nft >/dev/null || skip "no nft command (install nftables)"
namespace=varn-partition-$$-$RANDOM
if ! reason=$(ip netns add "$namespace" 2>&1); then
    skip "no network namespace can be made here: $reason"
fi
cleanup() {
    bash "$server_script" cleanup "$state" || true
    ip netns del "$namespace"
}
trap cleanup EXIT

ip -n "$namespace" link set lo up
if ! reason=$(ip netns exec "$namespace" nft list ruleset 2>&1); then
    skip "nftables cannot be used in a network namespace here: $reason"
fi
VARN_POSTGRES_LISTEN="$primary $standby" ip netns exec "$namespace" bash "$server_script" setup "$state" standby
ip netns exec "$namespace" env VARN_PARTITION_STATE="$state" VARN_PARTITION_PRIMARY="$primary" \
    VARN_PARTITION_STANDBY="$standby" PGPASSFILE="$state/pgpass" "$@"
