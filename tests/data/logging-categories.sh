#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# Every logging category that the code declares is in data/varn.categories,
# with its identifier and its default severity, and in the README's list,
# and neither names a category the code does not declare.
#   logging-categories.sh <source>
set -euo pipefail

source=$1

fail() {
    echo "$*" >&2
    exit 1
}

# "name identifier SEVERITY" of each category, from the code and from the file.
declared=$(grep -rhoE 'Q_LOGGING_CATEGORY\([A-Za-z_]+, "[a-z.]+", Qt[A-Za-z]+Msg\)' "$source/src" |
    sed -E 's/Q_LOGGING_CATEGORY\(([A-Za-z_]+), "([a-z.]+)", Qt([A-Za-z]+)Msg\)/\2 \1 \3/' |
    awk '{ print $1, $2, toupper($3) }' | sort)
[[ -n $declared ]] || fail "No Q_LOGGING_CATEGORY found under $source/src"
listed=$(grep -vE '^(#|$)' "$source/data/varn.categories" |
    sed -E 's/^([a-z.]+) ".*" DEFAULT_SEVERITY \[([A-Z]+)\] IDENTIFIER \[([A-Za-z_]+)\]$/\1 \3 \2/' | sort)
diff -u <(echo "$declared") <(echo "$listed") ||
    fail "data/varn.categories does not list the categories the code declares (- the code, + the file)"

documented=$(grep -oE '^\| `varn\.[a-z.]+` \|' "$source/README.md" | sed -E 's/^\| `([a-z.]+)` \|$/\1/' | sort)
diff -u <(awk '{ print $1 }' <<<"$declared") <(echo "$documented") ||
    fail "The README's list of logging categories differs from the code's (- the code, + the README)"
echo "$(wc -l <<<"$declared") logging categories, each in data/varn.categories and the README"
