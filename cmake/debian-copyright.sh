#!/bin/sh
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# The Debian packages' machine-readable copyright file (DEP-5), made from the
# source tree's REUSE information:
#   debian-copyright.sh <source folder> <output>
# The header and the Files paragraphs of .reuse/dep5, which name the files
# that cannot carry a header of their own, follow a "Files: *" paragraph for
# every other file, with the copyright and licence that their headers state:
# those of the top-level CMakeLists.txt, which each of them repeats (the
# packaging test holds every file to that with reuse). Then each licence of
# LICENSES/ with its text.
set -eu

source=$1 output=$2

# The value of one of the top-level CMakeLists.txt's header tags.
header_tag() {
    value=$(sed -n "s/^# SPDX-$1: *//p" "$source/CMakeLists.txt" | head -n 1)
    [ -n "$value" ] || {
        echo "$source/CMakeLists.txt has no SPDX-$1 in its header" >&2
        exit 1
    }
    printf '%s' "$value"
}

copyright=$(header_tag FileCopyrightText)
license=$(header_tag License-Identifier)

{
    awk -v copyright="$copyright" -v license="$license" '
        BEGIN { RS = ""; ORS = "\n\n" }
        { print }
        NR == 1 { print "Files: *\nCopyright: " copyright "\nLicense: " license }
    ' "$source/.reuse/dep5"
    first=1
    for text in "$source"/LICENSES/*.txt; do
        [ "$first" = 1 ] || printf '\n'
        first=0
        printf 'License: %s\n' "$(basename "$text" .txt)"
        # The text as a field's continuation lines: indented, an empty line
        # written as " .", none at the end.
        awk '/^[ \t]*$/ { blanks++; next }
             { while (blanks) { print " ."; blanks-- } print " " $0 }' "$text"
    done
} >"$output.tmp"
mv "$output.tmp" "$output"
