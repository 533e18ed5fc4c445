#!/usr/bin/env bash
# Takes a screenshot of the picker over the reference host on a real X server:
# the host under Xvfb with settings and a sample database of its own, its
# picker opened with a click, the whole screen captured.
#
#   scripts/screenshot-xvfb.sh [--size WIDTHxHEIGHT] [--type KEYS] [OUT.png] [varn-host options...]
#
# --type types KEYS into the open picker just before the capture, e.g.
# scripts/screenshot-xvfb.sh --size 1920x1080 docs/images/picker-1920.png --inst 6 --text "痰培养"
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/packages.sh
bash scripts/ensure-packages.sh "${build_packages[@]}" xvfb xauth xdotool imagemagick

size=1024x768
keys=
while [[ "${1:-}" == --size || "${1:-}" == --type ]]; do
    [[ "$1" == --size ]] && size=$2 || keys=$2
    shift 2
done
out=${1:-docs/images/picker-1024.png}
shift || true
host_options=("$@")
[[ ${#host_options[@]} -gt 0 ]] || host_options=(--inst 1 --text "丙氨酸氨基转移酶;总蛋白;白蛋白")

build=${VARN_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target varn-host

home=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "${host:-}" "$xvfb" 2>/dev/null || true; rm -rf "$home"' EXIT
sleep 1
export DISPLAY=$display XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
"$build/bin/varn-host" "${host_options[@]}" >/dev/null 2>&1 &
host=$!
window=$(xdotool search --sync --name "参考宿主" | head -n 1)
# The host's "选择检查项目…" button sits at the right of its last row, in
# device pixels as many as QT_SCALE_FACTOR makes them.
eval "$(xdotool getwindowgeometry --shell "$window")"
scale=${QT_SCALE_FACTOR:-1}
xdotool mousemove $((X + WIDTH - 56 * scale)) $((Y + 104 * scale)) click 1
xdotool search --sync --name "选择检查项目" >/dev/null
sleep 1
if [[ -n "$keys" ]]; then
    # Quickly: a search text resets after the keyboard's input interval.
    xdotool type --delay 40 "$keys"
fi
import -window root "$out"
echo "Screenshot written to $out"
