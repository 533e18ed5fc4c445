#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# Takes a screenshot of the picker over the reference host on a real X server:
# the host under Xvfb with settings and a sample database of its own, its
# picker opened with a click, the whole screen captured.
#
#   scripts/screenshot-xvfb.sh [--size WIDTHxHEIGHT] [--panel SIDE:PIXELS] [--style N] [--type TEXT] [--keys KEYS]
#                              [--window] [OUT.png] [varn-host options...]
#
# --panel puts a panel at a side of the screen (bottom, top, left, right), a
# dark bar whose place the desktop takes from its work area (_NET_WORKAREA),
# as a task bar does; --style gives the host the display style N (0 to 4);
# --type types TEXT into the open picker just before the capture, --keys then
# presses the keys KEYS (xdotool's names, e.g. "Down Down Tab"); --window
# captures the picker's window alone, e.g.
# scripts/screenshot-xvfb.sh --size 1920x1080 docs/images/picker-1920.png --inst 6 --text "痰培养"
# scripts/screenshot-xvfb.sh --size 1366x768 --panel bottom:40 docs/images/picker-1366-panel.png
# scripts/screenshot-xvfb.sh --style 2 --keys "Down Down Down" --window docs/images/style-2-deepblue.png
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/packages.sh
bash scripts/ensure-packages.sh "${build_packages[@]}" xvfb xauth xdotool imagemagick

size=1024x768
typed=
keys=
style=
capture=root
panels=()
while [[ "${1:-}" == --* ]]; do
    case $1 in
    --size) size=$2 ;;
    --type) typed=$2 ;;
    --keys) keys=$2 ;;
    --style) style=$2 ;;
    --panel) panels+=(--panel "$2") ;;
    --window) capture=picker; shift; continue ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift 2
done
out=${1:-docs/images/picker-1024.png}
shift || true
host_options=("$@")
[[ ${#host_options[@]} -gt 0 ]] || host_options=(--inst 1 --text "丙氨酸氨基转移酶;总蛋白;白蛋白")

build=${VARN_BUILD_DIR:-build}
targets=(varn-host)
configure=()
# The panel's desktop is a tool of the tests, in the build only with them.
[[ ${#panels[@]} -eq 0 ]] || { targets+=(varn-x11-desktop); configure+=(-DVARN_BUILD_TESTS=ON); }
cmake -S . -B "$build" -G Ninja "${configure[@]}" >/dev/null
cmake --build "$build" --target "${targets[@]}"

home=$(mktemp -d)
# Xvfb picks a free display itself and names it.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$home/display" 2>/dev/null &
xvfb=$!
trap 'kill "${host:-}" "${desktop:-}" "$xvfb" 2>/dev/null || true; rm -rf "$home"' EXIT
for _ in $(seq 100); do [[ -s $home/display ]] && break; sleep 0.1; done
export DISPLAY=":$(tr -d '\n' <"$home/display")" XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
if [[ -n "$style" ]]; then
    mkdir -p "$home/config/varn"
    printf '[BaseInfo]\nDisplayStyle=%s\n' "$style" >"$home/config/varn/varn-host.conf"
fi
if [[ ${#panels[@]} -gt 0 ]]; then
    "$build/bin/varn-x11-desktop" "${panels[@]}" >"$home/workarea" &
    desktop=$!
    for _ in $(seq 100); do [[ -s $home/workarea ]] && break; sleep 0.1; done
    echo "Work area: $(cat "$home/workarea")"
fi
"$build/bin/varn-host" "${host_options[@]}" >/dev/null 2>&1 &
host=$!
window=$(xdotool search --sync --name "参考宿主" | head -n 1)
# The host's "选择检查项目…" button sits at the right of its last row, in
# device pixels as many as QT_SCALE_FACTOR makes them.
eval "$(xdotool getwindowgeometry --shell "$window")"
scale=${QT_SCALE_FACTOR:-1}
scaled() { awk -v value="$1" -v scale="$scale" 'BEGIN { printf "%d", value * scale + 0.5 }'; }
xdotool mousemove $((X + WIDTH - $(scaled 56))) $((Y + $(scaled 104))) click 1
picker=$(xdotool search --sync --name "选择检查项目" | head -n 1)
sleep 1
if [[ -n "$typed" ]]; then
    # Quickly: a search text resets after the keyboard's input interval.
    xdotool type --delay 40 "$typed"
fi
if [[ -n "$keys" ]]; then
    # shellcheck disable=SC2086 # one name a key
    xdotool key --delay 100 $keys
    sleep 0.5
fi
[[ $capture == root ]] || capture=$picker
import -window "$capture" "$out"
echo "Screenshot written to $out"
