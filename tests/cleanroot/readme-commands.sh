#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# The README's two commands on a fresh Debian machine, as a newcomer runs
# them: a clean root that mmdebstrap makes (tests/support/cleanroot), the
# tree as it stands copied into root's home there, and in it, as root,
# scripts/run-host.sh and then scripts/test.sh, each installing what it
# needs from this machine's apt sources. Both must pass. Between them, with
# the build packages only, a configure with the tests on must fail, naming
# the test packages that are missing and -DBUILD_TESTING=OFF.
#   readme-commands.sh <source> <work folder>
# The commands run in a mount and process namespace of their own, with /proc,
# /dev/pts, /dev/shm and a tmpfs for /tmp mounted there (the postgres user
# comes with Debian's postgresql package, which scripts/test.sh installs):
# whatever they start ends with the namespace, and nothing stays mounted.
# Exits with 77, skipped, saying why, where the root cannot be made, and in
# the run of scripts/test.sh inside the root, which would make another root
# inside itself.
set -euo pipefail

fail() {
    echo "$*" >&2
    exit 1
}

# Inside the root, as it stands; the log of each command in <work>.
in_root() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 VARN_README_CLEAN_ROOT=1 \
        CMAKE_BUILD_PARALLEL_LEVEL="$parallel" bash -c "cd /root/com_Tolvane_Exam && $1"
}

# run <root> <work>: the commands, in a namespace of their own.
if [[ ${1-} == run ]]; then
    root=$2 work=$3 parallel=$4
    mounted=()
    mount_in_root() {
        local target=$root$1
        shift
        mountpoint -q "$target" && return 0
        mount "$@" "$target"
        mounted=("$target" "${mounted[@]}")
    }
    # The root a mount point of its own, as in a machine's own root, so that
    # the tests can make mount namespaces there; mmdebstrap's /dev and /sys
    # come along. Its /proc is read-only and of its processes: one of ours.
    mount --rbind "$root" "$root"
    mount --make-rprivate "$root"
    mount -t proc proc "$root/proc"
    mounted=("$root/proc" "$root")
    mount_in_root /dev/pts -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts
    mount_in_root /dev/shm -t tmpfs -o mode=1777 tmpfs
    mount_in_root /tmp -t tmpfs -o mode=1777 tmpfs
    # As the namespace's first process: whatever the commands left running
    # goes first, then the mounts.
    trap 'kill -KILL -1 2>/dev/null || true; for target in "${mounted[@]}"; do umount --lazy --recursive "$target"; done' EXIT

    started=$SECONDS
    in_root scripts/run-host.sh </dev/null >"$work/run-host.log" 2>&1 ||
        fail "scripts/run-host.sh failed on the clean root: $(tail -n 30 "$work/run-host.log")"
    grep -q "No display: rendering the host with the picker open instead." "$work/run-host.log" ||
        fail "scripts/run-host.sh did not say it rendered without a display: $(tail -n 10 "$work/run-host.log")"
    cp "$root/root/com_Tolvane_Exam/build/varn-host.png" "$work/" ||
        fail "scripts/run-host.sh rendered no picture: $(tail -n 10 "$work/run-host.log")"
    echo "scripts/run-host.sh passed in $((SECONDS - started)) s and rendered $work/varn-host.png"

    if in_root 'cmake -S . -B /tmp/tests-on' </dev/null >"$work/tests-on.log" 2>&1; then
        fail "A configure with the tests on passed with the build packages only"
    fi
    message=$(tr -s ' \n' ' ' <"$work/tests-on.log")
    [[ $message == *"The tests need Debian packages that are not installed: "*qt6-base-private-dev* &&
       $message == *-DBUILD_TESTING=OFF* ]] ||
        fail "A configure with the tests on failed without naming the missing packages: $(tail -n 10 "$work/tests-on.log")"
    echo "A configure with the tests on named the missing packages and -DBUILD_TESTING=OFF"

    started=$SECONDS
    in_root scripts/test.sh </dev/null >"$work/test.log" 2>&1 ||
        fail "scripts/test.sh failed on the clean root: $(grep -E 'scripts/test.sh: |\(Failed\)|\(Timeout\)' "$work/test.log" | tail -n 30)"
    echo "scripts/test.sh passed in $((SECONDS - started)) s: $(grep -E '^[0-9]+% tests passed' "$work/test.log" | tr '\n' ';')"
    exit 0
fi

# inside <root> <work> <parallel>: mmdebstrap's customize hook.
if [[ ${1-} == inside ]]; then
    root=$2 work=$3 parallel=$4
    touch "$work/root-made"
    cp -a "$work/tree" "$root/root/com_Tolvane_Exam"
    # A namespace of mounts and processes of its own: its mounts are private
    # to it, and whatever the commands leave running ends with it.
    unshare --mount --propagation private --pid --fork --kill-child -- bash "$0" run "$root" "$work" "$parallel"
    left=$(awk -v root="$root" 'index($5, root "/") == 1 && $5 !~ "^" root "/(dev|proc|sys)(/|$)"' /proc/self/mountinfo)
    [[ -z $left ]] || fail "Still mounted in the root after the commands: $left"
    exit 0
fi

source=$1 work=$2
[[ -z ${VARN_README_CLEAN_ROOT-} ]] ||
    { echo "Skipped: this is the clean root's own run of the README's commands, which would make another root inside itself"; exit 77; }
if [[ $(id -u) != 0 ]]; then
    echo "Skipped: only root can mount what the commands need inside a root"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
bash "$(dirname "$(realpath "$0")")/../support/clone/clone-tree.sh" "$source" "$work/tree"
# A clone of its own, which needs nothing outside the root.
git -C "$work/tree" repack -a -d -q
rm -f "$work/tree/.git/objects/info/alternates"
# The builds inside share the machine with the rest of the suite.
parallel=${CMAKE_BUILD_PARALLEL_LEVEL:-$(( ($(nproc) + 1) / 2 ))}
# shellcheck source=../support/cleanroot/clean-root.sh
. "$(dirname "$(realpath "$0")")/../support/cleanroot/clean-root.sh"
clean_root "$work" "The README's commands failed on the clean root" \
    "$(printf 'bash %q inside "$1" %q %q' "$(realpath "$0")" "$work" "$parallel")"
rm -rf "$work/tree"
