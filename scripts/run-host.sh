#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# Builds the plug-in, the reference services and the reference host, seeds
# the sample database on first run and starts the host. Without a display it
# renders the host with the picker open to a PNG instead and says where.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/packages.sh

bash scripts/ensure-packages.sh "${build_packages[@]}"
build=${VARN_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DVARN_BUILD_TESTS=OFF -DVARN_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target varn-host

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    exec "$build/bin/varn-host" "$@"
fi
screenshot="$(cd "$build" && pwd)/varn-host.png"
echo "No display: rendering the host with the picker open instead."
"$build/bin/varn-host" -platform "offscreen:configfile=$PWD/scripts/offscreen-screen.json" \
    --mode 0 --screenshot "$screenshot" "$@"
