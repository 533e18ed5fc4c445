#!/usr/bin/env bash
# Takes the README's screenshot on a real X server: the reference host under
# Xvfb, its picker opened with a click, the whole screen captured.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/packages.sh
bash scripts/ensure-packages.sh "${build_packages[@]}" xvfb xauth xdotool imagemagick

build=${VARN_BUILD_DIR:-build}
out=${1:-docs/images/picker-xvfb.png}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target varn-host

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$host" "$xvfb" 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display
"$build/bin/varn-host" --inst 1 --text "丙氨酸氨基转移酶;总蛋白;白蛋白" >/dev/null 2>&1 &
host=$!
window=$(xdotool search --sync --name "参考宿主" | head -n 1)
# The host's "选择检查项目…" button sits at the right of its last row.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH - 56)) $((Y + 104)) click 1
xdotool search --sync --name "选择检查项目" >/dev/null
sleep 1
import -window root "$out"
echo "Screenshot written to $out"
