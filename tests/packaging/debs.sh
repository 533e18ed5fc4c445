#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# The Debian packages that builds.sh made, as the tests check them:
#   debs.sh same <folder> <other folder>
#       the two folders hold the same packages, byte for byte
#   debs.sh lintian <folder>
#       lintian finds no error and no warning in any of them
#   debs.sh contents <folder> <runtime files> <devel files> <version>
#       each package holds exactly the files its list names (the debug
#       symbols package one per binary of the runtime), no maintainer script,
#       version <version>-<revision>, and the dependencies it needs and no
#       more: no libpq, which only the PostgreSQL driver needs
#   debs.sh pkgconfig <folder> <pkg-config folder> <include folder> <C++ compiler>
#       pkg-config's module varn from the unpacked -dev package names its
#       include folder and the runtime's plug-in, and the headers compile
#       with its flags alone
set -euo pipefail

fail() {
    echo "$*" >&2
    exit 1
}

# The runtime, -dev and debug symbols packages in the folder $1, and nothing else there.
find_packages() {
    shopt -s nullglob
    local debs=("$1"/*.deb "$1"/*.ddeb)
    [[ ${#debs[@]} -eq 3 ]] || fail "Expected three packages in $1, found: ${debs[*]}"
    devel=$(printf '%s\n' "${debs[@]}" | grep -- '-dev_') || fail "No -dev package in $1"
    debug=$(printf '%s\n' "${debs[@]}" | grep -- '-dbgsym_.*\.ddeb$') || fail "No -dbgsym package in $1"
    runtime=$(printf '%s\n' "${debs[@]}" | grep -v -- '-dev_' | grep -v -- '-dbgsym_') || fail "No runtime package in $1"
}

files_of() {
    dpkg-deb -c "$1" | awk '$1 !~ /^d/ { print $6 }' | sort
}

# The files of debug symbols for the binaries of the package $1: one for
# each, named by its build id.
debug_symbols_of() {
    local unpacked
    unpacked=$(mktemp -d)
    trap 'rm -rf "$unpacked"' RETURN
    dpkg-deb -x "$1" "$unpacked"
    find "$unpacked" -type f \( -path '*/bin/*' -o -name '*.so' \) -print0 | xargs -0 -n 1 readelf -n |
        sed -n 's|^ *Build ID: \(..\)\(.*\)$|./usr/lib/debug/.build-id/\1/\2.debug|p' | sort
}

# The list file $1 without its comments.
listed() {
    grep -v '^#' "$1" | sort
}

# The Depends field of the package $1 has each of the rest, a name alone or
# with its version constraint as written.
expect_depends() {
    local deb=$1 depends
    shift
    depends=$(dpkg-deb -f "$deb" Depends)
    for dependency in "$@"; do
        if [[ $dependency == *" ("* ]]; then
            tr ',' '\n' <<<"$depends" | sed 's/^ *//' | grep -qxF -- "$dependency"
        else
            tr ',' '\n' <<<"$depends" | awk '{ print $1 }' | grep -qxF -- "$dependency"
        fi || fail "$(basename "$deb") should depend on $dependency: Depends: $depends"
    done
}

# The Depends field of the package $1 has none of the rest.
expect_no_depends() {
    local deb=$1 depends
    shift
    depends=$(dpkg-deb -f "$deb" Depends)
    for dependency in "$@"; do
        if tr ',' '\n' <<<"$depends" | awk '{ print $1 }' | grep -qxF -- "$dependency"; then
            fail "$(basename "$deb") should not depend on $dependency: Depends: $depends"
        fi
    done
}

# The two unpacked packages $1 and $2 differ: say where.
show_difference() {
    local unpacked
    unpacked=$(mktemp -d)
    trap 'rm -rf "$unpacked"' RETURN
    dpkg-deb -R "$1" "$unpacked/one"
    dpkg-deb -R "$2" "$unpacked/other"
    diff -r "$unpacked/one" "$unpacked/other" >&2 || true
    cmp "$1" "$2" >&2 || true
}

case $1 in
same)
    diff <(cd "$2" && ls) <(cd "$3" && ls) || fail "$2 and $3 hold different packages"
    differing=()
    for package in "$2"/*; do
        name=$(basename "$package")
        if ! cmp -s "$package" "$3/$name"; then
            show_difference "$package" "$3/$name"
            differing+=("$name")
        fi
    done
    [[ ${#differing[@]} -eq 0 ]] || fail "The two builds made different packages: ${differing[*]}"
    echo "The two builds made the same packages:"
    (cd "$2" && sha256sum -- *)
    ;;
lintian)
    find_packages "$2"
    lintian --fail-on error,warning --display-level '>=info' "$runtime" "$devel" "$debug"
    ;;
contents)
    find_packages "$2"
    diff -u <(listed "$3") <(files_of "$runtime") || fail "$(basename "$runtime") holds other files than $3"
    diff -u <(listed "$4") <(files_of "$devel") || fail "$(basename "$devel") holds other files than $4"
    diff -u <(debug_symbols_of "$runtime") <(files_of "$debug" | grep -v '^\./usr/share/doc/') ||
        fail "$(basename "$debug") holds other files than the debug symbols of $(basename "$runtime")'s binaries"
    runtime_name=$(dpkg-deb -f "$runtime" Package)
    dpkg-deb -c "$debug" | grep -qE " \./usr/share/doc/$runtime_name-dbgsym -> $runtime_name\$" ||
        fail "$(basename "$debug") should have its documentation in $runtime_name's"

    version=$(dpkg-deb -f "$runtime" Version)
    [[ $version == "$5"-* ]] || fail "$(basename "$runtime") has version $version, not $5 with a Debian revision"
    for package in "$runtime" "$devel" "$debug"; do
        [[ $(dpkg-deb -f "$package" Version) == "$version" ]] || fail "$(basename "$package") is not version $version"
        scripts=$(dpkg-deb --ctrl-tarfile "$package" | tar -t | grep -vxE '\./|\./control|\./md5sums' || true)
        [[ -z $scripts ]] || fail "$(basename "$package") has maintainer scripts or other control files: $scripts"
    done
    expect_depends "$runtime" libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6sql6-sqlite
    # libpq comes with the PostgreSQL driver, libqt6sql6-psql, which only a setup on PostgreSQL needs.
    expect_no_depends "$runtime" libpq5 libssl3
    expect_depends "$devel" "$runtime_name (= $version)" qt6-base-dev pkgconf
    expect_depends "$debug" "$runtime_name (= $version)"
    ;;
pkgconfig)
    export PKG_CONFIG_PATH=$3
    [[ $(realpath "$(pkg-config --variable=includedir varn)") == $(realpath "$4") ]] ||
        fail "pkg-config's varn names $(pkg-config --variable=includedir varn), not $4"
    plugin=$(pkg-config --variable=picker_plugin varn)
    [[ -f $plugin ]] || fail "pkg-config's varn names the plug-in $plugin, which the runtime package does not hold"
    # shellcheck disable=SC2046 # the flags are words
    printf '#include <varn/picker.h>\n#include <varn/servicefactory.h>\n#include <varn/servicemembers.h>\n#include <varn/version.h>\n' |
        "$5" -std=c++17 -fsyntax-only -x c++ - $(pkg-config --cflags varn)
    ;;
*)
    fail "debs.sh: no such step: $1"
    ;;
esac
