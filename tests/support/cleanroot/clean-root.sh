# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# Sourced by the tests that work on a clean Debian root:
#   clean_root <work folder> <what fails if the hook fails> <hook>
# makes a root file system of the release this machine runs with mmdebstrap
# (the minbase variant, from this machine's apt sources) and runs <hook>,
# a shell command, in it as mmdebstrap's customize hook, "$1" the root, which
# lives only while mmdebstrap runs. The hook touches <work>/root-made first.
# Exits with 77, skipped, saying why, where the machine cannot make such a
# root; with 1 and mmdebstrap's log when the hook failed.

clean_root() {
    local work=$1 what=$2 hook=$3
    skip() {
        echo "Skipped: $*"
        exit 77
    }
    command -v mmdebstrap >/dev/null || skip "mmdebstrap is not installed (Debian: mmdebstrap)"
    # shellcheck disable=SC1091 # the machine's own
    . /etc/os-release
    [[ ${ID-} == debian && -n ${VERSION_CODENAME-} ]] || skip "this machine does not run a Debian release to make a root of"
    local sources=() file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [[ -f $file ]] && grep -qE '^[[:space:]]*(deb|Types:)' "$file" && sources+=("$file")
    done
    [[ ${#sources[@]} -gt 0 ]] || skip "this machine has no apt sources"

    echo "Making a clean $PRETTY_NAME root from: ${sources[*]}"
    if ! mmdebstrap --variant=minbase --customize-hook="$hook" "$VERSION_CODENAME" /dev/null "${sources[@]}" \
            </dev/null >"$work/mmdebstrap.log" 2>&1; then
        [[ -e $work/root-made ]] || skip "mmdebstrap could not make a root file system here: $(tail -n 5 "$work/mmdebstrap.log")"
        grep -vE '^I: ' "$work/mmdebstrap.log" >&2
        echo "$what; mmdebstrap's whole log: $work/mmdebstrap.log" >&2
        exit 1
    fi
    grep -vE '^I: |^W: ' "$work/mmdebstrap.log" || true
}
