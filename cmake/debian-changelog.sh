#!/bin/sh
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# The Debian packages' changelog, made from CHANGELOG.md (Keep a Changelog's
# format) and compressed as Debian wants it (gzip -9n, no name or time):
#   debian-changelog.sh CHANGELOG.md <source package> <version> <revision>
#                       <maintainer> <distribution> <output.gz>
# One entry for each released version, newest first, dated from its heading;
# each section of a release ("### Added") is an item and each of its entries
# a sub-item, wrapped within 78 columns. The unreleased section is left out,
# and the newest release must be <version>, the version the packages carry.
set -eu

changelog=$1 package=$2 version=$3 revision=$4 maintainer=$5 distribution=$6 output=$7

text=$(awk -v package="$package" -v expected="$version" -v revision="$revision" \
           -v maintainer="$maintainer" -v distribution="$distribution" '
function fail(message) {
    print FILENAME ":" FNR ": " message > "/dev/stderr"
    failed = 1
    exit 1
}

# 0 for Sunday; Sakamoto'"'"'s method.
function weekday(y, m, d,    offsets) {
    split("0 3 2 5 0 3 5 1 4 6 2 4", offsets, " ")
    if (m < 3)
        y--
    return (y + int(y / 4) - int(y / 100) + int(y / 400) + offsets[m] + d) % 7
}

function rfc2822(date,    part, days, months) {
    if (date !~ /^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/)
        fail("a release heading needs its date as YYYY-MM-DD, not \"" date "\"")
    split(date, part, "-")
    split("Sun Mon Tue Wed Thu Fri Sat", days, " ")
    split("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec", months, " ")
    return sprintf("%s, %02d %s %04d 00:00:00 +0000", days[weekday(part[1] + 0, part[2] + 0, part[3] + 0) + 1],
                   part[3] + 0, months[part[2] + 0], part[1] + 0)
}

# The words of text, filled into lines of at most 78 columns; a word longer
# than that gets a line of its own.
function wrap(text, first, rest,    words, count, i, line, result) {
    count = split(text, words, " ")
    line = first
    for (i = 1; i <= count; i++) {
        if (line != first && line != rest && length(line) + 1 + length(words[i]) > 78) {
            result = result line "\n"
            line = rest
        }
        line = line ((line == first || line == rest) ? "" : " ") words[i]
    }
    return result line
}

function end_item() {
    if (item != "")
        print wrap(item, "    - ", "      ")
    item = ""
}

function end_release() {
    end_item()
    if (releases)
        printf "\n -- %s  %s\n", maintainer, date
}

/^## \[/ {
    end_release()
    name = $0
    sub(/^## \[/, "", name)
    rest = name
    sub(/\].*$/, "", name)
    sub(/^[^]]*\]/, "", rest)
    in_release = (tolower(name) != "unreleased")
    if (!in_release)
        next
    if (rest !~ /^ - /)
        fail("the release heading of " name " needs its date: ## [" name "] - YYYY-MM-DD")
    date = rfc2822(substr(rest, 4))
    if (!releases && name != expected)
        fail("the newest release is " name ", but the packages are version " expected \
             ": CHANGELOG.md needs a section for " expected)
    if (releases)
        print ""
    releases++
    printf "%s (%s-%s) %s; urgency=medium\n\n", package, name, revision, distribution
    next
}
!in_release { next }
/^### / { end_item(); print "  * " substr($0, 5) ":"; next }
/^- / { end_item(); item = substr($0, 3); next }
/^[ \t]+[^ \t]/ && item != "" { line = $0; sub(/^[ \t]+/, "", line); item = item " " line; next }
/^[ \t]*$/ { end_item(); next }
/^\[[^]]*\]: / { next }
{ end_item(); print wrap($0, "  ", "  ") }
END {
    if (failed)
        exit 1
    if (!releases) {
        FNR = 0
        fail("no released version to make an entry of")
    }
    end_release()
}' "$changelog")

printf '%s\n' "$text" | gzip -9n >"$output"
