#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# A Wayland compositor for the tests: weston with its headless backend, a
# runtime folder of its own and one 1024 x 768 output.
#
#   weston-test-server.sh setup STATE    start it; STATE/runtime is XDG_RUNTIME_DIR
#   weston-test-server.sh cleanup STATE  stop it and remove STATE
#
# Where weston cannot start, setup still succeeds and leaves the reason in
# STATE/unavailable, which the tests report as their reason to skip.
set -uo pipefail
action=$1
state=$2
socket=varn-test-wayland

case "$action" in
setup)
    rm -rf "$state"
    mkdir -p "$state/runtime"
    chmod 700 "$state/runtime"
    if ! command -v weston >/dev/null; then
        echo "weston is not installed" >"$state/unavailable"
        exit 0
    fi
    XDG_RUNTIME_DIR="$state/runtime" weston --backend=headless-backend.so --socket="$socket" \
        --width=1024 --height=768 --idle-time=0 --no-config >"$state/weston.log" 2>&1 &
    echo $! >"$state/pid"
    for _ in $(seq 100); do
        [[ -S "$state/runtime/$socket" ]] && exit 0
        if ! kill -0 "$(cat "$state/pid")" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    { echo "weston did not start:"; tail -n 5 "$state/weston.log"; } >"$state/unavailable"
    exit 0
    ;;
cleanup)
    if [[ -f "$state/pid" ]]; then
        pid=$(cat "$state/pid")
        kill "$pid" 2>/dev/null
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$pid" 2>/dev/null
    fi
    rm -rf "$state"
    exit 0
    ;;
*)
    echo "usage: $0 setup|cleanup STATE" >&2
    exit 2
    ;;
esac
