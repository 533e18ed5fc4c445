#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# The packages on a clean Debian, as an administrator installs them: a root
# file system that mmdebstrap makes from this machine's apt sources (the
# minbase variant, the release this machine runs), the packages installed
# there with apt-get install ./….deb, every dependency from those sources;
# varn-host --help run there without a display, a pick rendered offscreen
# and varn-host --check, the plug-in and its provider found where the
# packages put them, and pkg-config naming the plug-in;
# then the packages purged, which must leave none of their files.
#   cleanroot.sh <packages folder> <work folder>
# Exits with 77, skipped, saying why, where the machine cannot make such a
# root (tests/support/cleanroot/clean-root.sh).
set -euo pipefail

packages=(com-tolvane-exam com-tolvane-exam-dev com-tolvane-exam-dbgsym)

fail() {
    echo "$*" >&2
    exit 1
}

# inside <root> <packages folder> <work folder>: mmdebstrap's customize hook,
# run once the root is made.
if [[ ${1-} == inside ]]; then
    root=$2 debs=$3 work=$4
    touch "$work/root-made"
    in_root() {
        chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"
    }
    mkdir "$root/tmp/debs"
    files=()
    # apt installs a file by path only if its name ends in .deb.
    for deb in "$debs"/*.deb "$debs"/*.ddeb; do
        files+=("/tmp/debs/$(basename "${deb%.*}").deb")
        cp "$deb" "$root${files[-1]}"
    done

    # With the recommended packages, as apt installs them by default (mmdebstrap
    # turns that off in its roots).
    in_root DEBIAN_FRONTEND=noninteractive apt-get install --yes --quiet --install-recommends "${files[@]}" \
        >"$work/install.log" 2>&1 ||
        fail "apt-get install of the packages failed: $(tail -n 30 "$work/install.log")"
    local_packages=$(in_root apt list --installed 2>/dev/null | awk -F/ '/,local\]/ { print $1 }' | sort)
    [[ $local_packages == "$(printf '%s\n' "${packages[@]}" | sort)" ]] ||
        fail "Installed from no apt source: $local_packages (only the project's packages should be)"
    echo "Installed with their dependencies from the apt sources: ${packages[*]}"

    help=$(in_root varn-host --help 2>&1) || fail "varn-host --help failed on the clean root: $help"
    [[ $help == *"Usage: varn-host"* ]] || fail "varn-host --help printed no usage: $help"
    echo "varn-host --help ran without a display"
    picked=$(in_root QT_QPA_PLATFORM=offscreen varn-host --screenshot /tmp/picker.png 2>&1) ||
        fail "varn-host --screenshot failed on the clean root: $picked"
    cp "$root/tmp/picker.png" "$work/" || fail "varn-host --screenshot saved no picture: $picked"
    echo "varn-host rendered the picker over its sample database: $work/picker.png"
    checked=$(in_root varn-host --check 2>&1) || fail "varn-host --check failed on the clean root: $checked"
    echo "varn-host --check passed: $(grep -c '^ok ' <<<"$checked") steps"
    plugin=$(in_root pkg-config --variable=picker_plugin varn 2>&1) && [[ -f $root$plugin ]] ||
        fail "pkg-config on the clean root does not name the installed plug-in: $plugin"
    echo "pkg-config names the plug-in $plugin"

    in_root dpkg-query --listfiles "${packages[@]}" | grep -vxE '/\.|' | sort -u >"$work/files"
    in_root apt-get purge --yes --quiet "${packages[@]}" >"$work/purge.log" 2>&1 ||
        fail "apt-get purge of the packages failed: $(tail -n 30 "$work/purge.log")"
    for package in "${packages[@]}"; do
        status=$(in_root dpkg-query --show --showformat='${db:Status-Abbrev}' "$package" 2>/dev/null || true)
        [[ -z $status || $status == un* ]] || fail "$package is still known to dpkg after the purge: $status"
    done
    # What is still there is a folder that another package holds too.
    left=()
    while IFS= read -r path; do
        if [[ -e $root$path || -L $root$path ]] &&
            ! { [[ -d $root$path && ! -L $root$path ]] && in_root dpkg-query --search "$path" >/dev/null 2>&1; }; then
            left+=("$path")
        fi
    done <"$work/files"
    [[ ${#left[@]} -eq 0 ]] || fail "The purge left these files of the packages: ${left[*]}"
    echo "Purged: none of the packages' $(wc -l <"$work/files") files and folders is left but the system's own folders"
    exit 0
fi

debs=$(realpath "$1") work=$2
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
# shellcheck source=../support/cleanroot/clean-root.sh
. "$(dirname "$(realpath "$0")")/../support/cleanroot/clean-root.sh"
clean_root "$work" "The packages failed on the clean root" \
    "$(printf 'bash %q inside "$1" %q %q' "$(realpath "$0")" "$debs" "$work")"
