#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# A throw-away desktop session for the screen reader test: an X server, a
# session D-Bus and the AT-SPI accessibility bus with its registry, never
# the machine's own.
#
#   atspi-session.sh setup   STATE_DIR   starts all three, writes STATE_DIR/env
#   atspi-session.sh cleanup STATE_DIR   stops whatever setup started
#
# STATE_DIR/env sets DISPLAY and DBUS_SESSION_BUS_ADDRESS for the test.
# Where no D-Bus session bus can be started, setup succeeds all the same and
# writes the reason to STATE_DIR/skip instead, for the test to skip with.
set -euo pipefail

command=${1:?usage: $0 setup|cleanup STATE_DIR}
state=${2:?usage: $0 setup|cleanup STATE_DIR}
launcher=${VARN_ATSPI_BUS_LAUNCHER:-/usr/libexec/at-spi-bus-launcher}

fail() {
    echo "atspi-session: $*" >&2
    exit 1
}

# Each server runs in a process group of its own, so that stopping the group
# stops what it started too (the accessibility bus and the registry).
cleanup() {
    if [[ -f $state/pgids ]]; then
        local pgid
        while read -r pgid; do
            kill -TERM -- "-$pgid" 2>/dev/null || true
        done <"$state/pgids"
        sleep 0.2
        while read -r pgid; do
            kill -KILL -- "-$pgid" 2>/dev/null || true
        done <"$state/pgids"
    fi
    # Only ever a folder this script made.
    if [[ -f $state/runtime ]]; then
        local runtime
        runtime=$(cat "$state/runtime")
        [[ $(basename "$runtime") == varn-atspi.* ]] && rm -rf -- "$runtime"
    fi
    rm -f -- "$state/pgids" "$state/env" "$state/skip" "$state/display" "$state/bus" "$state/runtime"
}

# Runs a command in a new session in the background and records its group.
start_group() {
    local log=$1
    shift
    setsid "$@" >"$log" 2>&1 </dev/null &
    echo $! >>"$state/pgids"
}

wait_for() {
    local what=$1
    shift
    for _ in $(seq 100); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "$what did not come up within ten seconds"
}

setup() {
    cleanup
    mkdir -p "$state"
    command -v Xvfb >/dev/null || fail "no Xvfb; install the package xvfb"
    [[ -x $launcher ]] || fail "no $launcher; install the package at-spi2-core"
    if ! command -v dbus-daemon >/dev/null; then
        echo "no dbus-daemon on this machine, so no D-Bus session bus can be started" >"$state/skip"
        return 0
    fi

    # Xvfb picks a free display itself and names it.
    : >"$state/display"
    start_group "$state/xvfb.log" Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$state/display"
    wait_for "Xvfb" test -s "$state/display"
    local display=":$(tr -d '\n' <"$state/display")"

    # The buses' sockets live in a private folder, short enough for any build tree.
    local runtime
    runtime=$(mktemp -d "${TMPDIR:-/tmp}/varn-atspi.XXXXXX")
    echo "$runtime" >"$state/runtime"
    : >"$state/bus"
    start_group "$state/dbus.log" dbus-daemon --session --nofork --nopidfile --address="unix:dir=$runtime" \
        --print-address=3 3>"$state/bus"
    local started=0
    for _ in $(seq 100); do
        if [[ -s $state/bus ]]; then started=1; break; fi
        # A bus that failed to start has left its reason in the log.
        kill -0 "$(tail -n 1 "$state/pgids")" 2>/dev/null || break
        sleep 0.1
    done
    if [[ $started == 0 ]]; then
        echo "no D-Bus session bus could be started: $(tail -n 3 "$state/dbus.log" | tr '\n' ' ')" >"$state/skip"
        return 0
    fi
    local address
    address=$(head -n 1 "$state/bus")

    start_group "$state/at-spi-bus-launcher.log" \
        env DISPLAY="$display" DBUS_SESSION_BUS_ADDRESS="$address" XDG_RUNTIME_DIR="$runtime" \
        "$launcher" --launch-immediately
    wait_for "the accessibility bus" env DBUS_SESSION_BUS_ADDRESS="$address" \
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress

    printf 'DISPLAY=%s\nDBUS_SESSION_BUS_ADDRESS=%s\nXDG_RUNTIME_DIR=%s\n' "$display" "$address" "$runtime" >"$state/env"
}

case $command in
setup) setup ;;
cleanup) cleanup ;;
*) fail "unknown command $command" ;;
esac
