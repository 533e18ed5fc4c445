#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# Runs a command on an X server of its own (Xvfb, on a display it picks
# itself) whose desktop has panels, as a window manager advertises them:
#
#   run-on-xvfb.sh DESKTOP_TOOL WIDTHxHEIGHT [SIDE:PIXELS...] -- COMMAND [ARGS...]
#
# DESKTOP_TOOL is varn-x11-desktop. The command gets DISPLAY and
# VARN_X11_WORKAREA ("x,y,width,height", the screen less the panels); the
# server and the desktop stop when it ends, whatever its end, and its exit
# status is the script's.
set -euo pipefail

fail() {
    echo "run-on-xvfb: $*" >&2
    exit 2
}

[[ $# -ge 4 ]] || fail "usage: $0 DESKTOP_TOOL WIDTHxHEIGHT [SIDE:PIXELS...] -- COMMAND [ARGS...]"
tool=$1
size=$2
shift 2
panels=()
while [[ $# -gt 0 && $1 != -- ]]; do
    panels+=(--panel "$1")
    shift
done
[[ ${1:-} == -- ]] || fail "no -- before the command"
shift
command -v Xvfb >/dev/null || fail "no Xvfb; install the package xvfb"

state=$(mktemp -d "${TMPDIR:-/tmp}/varn-xvfb.XXXXXX")
xvfb=
desktop=
cleanup() {
    local status=$?
    set +e
    [[ -n $desktop ]] && kill "$desktop" 2>/dev/null
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf -- "$state"
    exit "$status"
}
trap cleanup EXIT

# Waits up to ten seconds for a file to have content while a process lives.
wait_for_output() {
    local file=$1 pid=$2 what=$3
    for _ in $(seq 100); do
        [[ -s $file ]] && return 0
        kill -0 "$pid" 2>/dev/null || fail "$what ended before it was ready: $(tail -n 3 "$state"/*.log 2>/dev/null | tr '\n' ' ')"
        sleep 0.1
    done
    fail "$what was not ready within ten seconds"
}

Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$state/display" 2>"$state/xvfb.log" &
xvfb=$!
wait_for_output "$state/display" "$xvfb" Xvfb
export DISPLAY=":$(tr -d '\n' <"$state/display")"

"$tool" "${panels[@]}" >"$state/workarea" 2>"$state/desktop.log" &
desktop=$!
wait_for_output "$state/workarea" "$desktop" "$tool"
VARN_X11_WORKAREA=$(tr -d '\n' <"$state/workarea")
export VARN_X11_WORKAREA

# In the background, so that a termination of this script reaches it at once.
command_pid=
trap '[[ -n $command_pid ]] && kill "$command_pid" 2>/dev/null; exit 143' TERM INT
"$@" &
command_pid=$!
status=0
wait "$command_pid" || status=$?
exit "$status"
