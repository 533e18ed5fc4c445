#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# The project as a newcomer, an IDE or a packager builds it: a fresh clone
# of the tree as it stands, configured with CMake's defaults but for the
# generator and the tests, and built whole, both in folders whose paths hold
# blanks. The build must give varn-host and its manual page, and the tests
# when they are on and none when they are off.
#   fresh-clone-build.sh <source> <work folder> <CMake generator> ON|OFF
set -euo pipefail

source=$1 work=$2 generator=$3 testing=$4

fail() {
    echo "$*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
clone="$work/a clone/com_Tolvane_Exam" build="$work/a build folder"
mkdir -p "$(dirname "$clone")"
bash "$(dirname "${BASH_SOURCE[0]}")/../support/clone/clone-tree.sh" "$source" "$clone"

log=$work/build.log
echo "Building $clone with $generator, tests $testing, in $build"
# make builds one target at a time unless told otherwise.
if ! (cmake -S "$clone" -B "$build" -G "$generator" -DBUILD_TESTING="$testing" &&
      cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}") >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    fail "The build failed; its whole log: $log"
fi

version=$("$build/bin/varn-host" --version) || fail "The built varn-host does not run: $version"
page=$(gzip -dc "$build/man/varn-host.1.gz") || fail "No manual page in $build/man"
[[ $page == *".TH VARN-HOST"* && $page == *"\\-\\-seed\\-database"* ]] ||
    fail "The manual page does not describe varn-host: $(head -n 5 <<<"$page")"
echo "$version and its manual page built"

tests=$(ctest --test-dir "$build" -N | sed -n 's/^Total Tests: //p')
case $testing in
ON) [[ $tests -gt 0 ]] || fail "The build with the tests on has no tests" ;;
OFF) [[ $tests -eq 0 ]] || fail "The build with the tests off has $tests tests" ;;
esac
echo "Tests: $tests"
rm -rf "$work"
