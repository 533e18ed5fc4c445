#!/usr/bin/env bash
# The Debian packages of a build tree, as the tests check them:
#   debs.sh build <build tree> <folder>
#       cpack -G DEB into <folder>, afresh; the -dev package unpacked in <folder>/dev
#   debs.sh contents <folder> <runtime files> <devel files>
#       each package holds exactly the files its list names, and the
#       dependencies that dpkg-shlibdeps found
#   debs.sh pkgconfig <folder> <pkg-config folder> <include folder> <C++ compiler>
#       pkg-config's module varn from the unpacked -dev package names its
#       include folder, and the headers compile with its flags alone
set -euo pipefail

fail() {
    echo "$*" >&2
    exit 1
}

# The runtime and the -dev package in the folder $1, and nothing else there.
find_packages() {
    local debs=("$1"/*.deb)
    [[ ${#debs[@]} -eq 2 ]] || fail "Expected two packages in $1, found: ${debs[*]}"
    devel=$(printf '%s\n' "${debs[@]}" | grep -- '-dev_') || fail "No -dev package in $1"
    runtime=$(printf '%s\n' "${debs[@]}" | grep -v -- '-dev_')
}

files_of() {
    dpkg-deb -c "$1" | awk '$1 !~ /^d/ { print $6 }' | sort
}

# The package $1 depends on each of the rest.
expect_depends() {
    local deb=$1 depends
    shift
    depends=$(dpkg-deb -f "$deb" Depends)
    for package in "$@"; do
        tr ',' '\n' <<<"$depends" | awk '{ print $1 }' | grep -qxF -- "$package" ||
            fail "$(basename "$deb") should depend on $package: Depends: $depends"
    done
}

case $1 in
build)
    rm -rf "$3"
    cpack -G DEB -B "$3" --config "$2/CPackConfig.cmake"
    find_packages "$3"
    dpkg-deb -x "$devel" "$3/dev"
    ;;
contents)
    find_packages "$2"
    diff -u <(sort "$3") <(files_of "$runtime") || fail "$(basename "$runtime") holds other files than $3"
    diff -u <(sort "$4") <(files_of "$devel") || fail "$(basename "$devel") holds other files than $4"
    expect_depends "$runtime" libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6sql6 libqt6sql6-sqlite
    expect_depends "$devel" qt6-base-dev
    ;;
pkgconfig)
    export PKG_CONFIG_PATH=$3
    [[ $(realpath "$(pkg-config --variable=includedir varn)") == $(realpath "$4") ]] ||
        fail "pkg-config's varn names $(pkg-config --variable=includedir varn), not $4"
    # shellcheck disable=SC2046 # the flags are words
    printf '#include <varn/servicefactory.h>\n#include <varn/servicemembers.h>\n#include <varn/version.h>\n' |
        "$5" -std=c++17 -fsyntax-only -x c++ - $(pkg-config --cflags varn)
    ;;
*)
    fail "debs.sh: no such step: $1"
    ;;
esac
