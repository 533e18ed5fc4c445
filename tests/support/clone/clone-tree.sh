#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# A fresh clone of the source tree as it stands: HEAD, with the working
# tree's changes and its new files (those git does not ignore) put in, so
# that a test builds what is there and not only what was committed.
#   clone-tree.sh <source> <clone>
set -euo pipefail

source=$1 clone=$2

git -C "$source" rev-parse --verify --quiet HEAD >/dev/null || {
    echo "clone-tree: $source is not a git checkout, and the test builds from a clone of one" >&2
    exit 1
}
git clone --quiet --shared --no-checkout "$source" "$clone"
git -C "$clone" checkout --quiet --detach "$(git -C "$source" rev-parse HEAD)"
if ! git -C "$source" diff --quiet HEAD; then
    git -C "$source" diff --binary HEAD | git -C "$clone" apply --whitespace=nowarn
fi
git -C "$source" ls-files -z --others --exclude-standard |
    tar -C "$source" --null --files-from=- -cf - | tar -C "$clone" -xf -
