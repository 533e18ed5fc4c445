#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# Builds everything and runs every test; then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer; then the whole tree with
# clang and the fuzz targets, and a short run of each. Each build has its own
# directory. A failing step ends its own build's run only: the other builds
# still run, and every failure is listed at the end, before the exit status 1.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/packages.sh

bash scripts/ensure-packages.sh "${build_packages[@]}" "${test_packages[@]}"

failures=()
# run <build> <step> <command...>: the step of that build, unless an earlier
# step of the same build failed.
run() {
    local build=$1 step=$2
    shift 2
    if [[ " ${failed_builds-} " == *" $build "* ]]; then
        return 0
    fi
    if ! "$@"; then
        failures+=("$build: $step failed")
        failed_builds="${failed_builds-} $build"
    fi
}

# CMake's own account of a configure goes nowhere; its errors still show.
configure() {
    cmake "$@" >/dev/null
}

# Warnings are errors in every build here. The first build is what a
# packager builds (Release, -O3), so that no warning of the optimiser's
# passes goes unseen.
build=${VARN_BUILD_DIR:-build}
run release configure configure -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARN_WERROR=ON \
    -DVARN_BUILD_TESTS=ON -DVARN_BUILD_BENCHMARKS=ON
run release build cmake --build "$build"
run release tests ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

sanitized=${VARN_SANITIZED_BUILD_DIR:-build-asan}
run sanitized configure configure -S . -B "$sanitized" -G Ninja -DVARN_SANITIZE=address,undefined -DVARN_WERROR=ON \
    -DVARN_BUILD_TESTS=ON -DVARN_BUILD_BENCHMARKS=OFF
run sanitized build cmake --build "$sanitized"
run sanitized tests env ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$sanitized" --output-on-failure -j "$(nproc)"

fuzz=${VARN_FUZZ_BUILD_DIR:-build-fuzz}
run fuzz configure configure -S . -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVARN_BUILD_FUZZERS=ON \
    -DVARN_SANITIZE=address,undefined -DVARN_WERROR=ON -DVARN_BUILD_TESTS=OFF -DVARN_BUILD_BENCHMARKS=OFF
# The whole tree, not only the fuzz targets, so that it stays fuzzable.
run fuzz build cmake --build "$fuzz"
run fuzz tests ctest --test-dir "$fuzz" --output-on-failure -j "$(nproc)"

if [[ ${#failures[@]} -gt 0 ]]; then
    printf 'scripts/test.sh: %s\n' "${failures[@]}" >&2
    exit 1
fi
echo "scripts/test.sh: every build and every test passed"
