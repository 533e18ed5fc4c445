#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# Two package builds of the source tree, as a packager makes them (the
# workflow preset deb of CMakePresets.json): each in a clone of its own, in
# folders of different names, one after the other, with SOURCE_DATE_EPOCH
# the date of the last commit; a clone is of the tree as it stands
# (tests/support/clone/clone-tree.sh).
#   builds.sh <source> <work folder> <packages folder>
# <work folder>/first.debs and <work folder>/second.debs get each build's
# packages; <packages folder> a copy of the first's, and in installed/ the
# runtime and the -dev package unpacked into one root.
set -euo pipefail

source=$1 work=$2 debs=$3

fail() {
    echo "$*" >&2
    exit 1
}

SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct 2>/dev/null) ||
    fail "The packages are built from clones of the source's git repository, and $source is not a git checkout"
export SOURCE_DATE_EPOCH

# build <name>: a clone in <work>/<name>, built in its build-deb/, the
# packages copied to <work>/<name>.debs and the log kept in <work>/<name>.log.
build() {
    local clone=$work/$1 log=$work/$1.log
    bash "$(dirname "${BASH_SOURCE[0]}")/../support/clone/clone-tree.sh" "$source" "$clone"
    echo "Building the packages in $clone at $(date -u '+%H:%M:%S')"
    # The packaging build of CMakePresets.json: configure, build and cpack.
    if ! (cd "$clone" && cmake --workflow --preset deb) >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        fail "The package build in $clone failed; its whole log: $log"
    fi
    mkdir "$clone.debs"
    cp "$clone"/build-deb/debs/*.deb "$clone"/build-deb/debs/*.ddeb "$clone.debs/"
    # A failed build stays for a look; a good one has given all it has to give.
    rm -rf "$clone"
}

rm -rf "$work" "$debs"
mkdir -p "$work"
build first
build second

mkdir -p "$debs"
cp "$work"/first.debs/* "$debs/"
for package in "$debs"/*.deb; do
    dpkg-deb -x "$package" "$debs/installed"
done
ls -l "$debs"
