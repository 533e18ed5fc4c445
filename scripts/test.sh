#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# Builds everything and runs every test; then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer; then the whole tree with
# clang and the fuzz targets, and a short run of each. Each build has its own
# directory.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/packages.sh

bash scripts/ensure-packages.sh "${build_packages[@]}" "${test_packages[@]}"
# Warnings are errors in every build here. The first build is what a
# packager builds (Release, -O3), so that no warning of the optimiser's
# passes goes unseen.
build=${VARN_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARN_WERROR=ON \
      -DVARN_BUILD_TESTS=ON -DVARN_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

sanitized=${VARN_SANITIZED_BUILD_DIR:-build-asan}
cmake -S . -B "$sanitized" -G Ninja -DVARN_SANITIZE=address,undefined -DVARN_WERROR=ON \
      -DVARN_BUILD_TESTS=ON -DVARN_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$sanitized"
ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$sanitized" --output-on-failure -j "$(nproc)"

fuzz=${VARN_FUZZ_BUILD_DIR:-build-fuzz}
cmake -S . -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVARN_BUILD_FUZZERS=ON -DVARN_SANITIZE=address,undefined -DVARN_WERROR=ON \
      -DVARN_BUILD_TESTS=OFF -DVARN_BUILD_BENCHMARKS=OFF >/dev/null
# The whole tree, not only the fuzz targets, so that it stays fuzzable.
cmake --build "$fuzz"
ctest --test-dir "$fuzz" --output-on-failure -j "$(nproc)"
