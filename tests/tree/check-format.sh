#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# The tree is formatted: its C++ as clang-format 14 writes it with
# .clang-format (scripts/format.sh does that), and its text files as
# .editorconfig says: LF, a newline at the end, no tab, no blank at the end
# of a line (but in Markdown). Fuzzing inputs and pictures are data.
#   check-format.sh <source>
set -euo pipefail

source=$1
cd "$source"

fail() {
    echo "$*" >&2
    exit 1
}

command -v clang-format-14 >/dev/null || fail "clang-format-14 is not installed (Debian: clang-format-14)"
git rev-parse --verify --quiet HEAD >/dev/null || fail "$source is not a git checkout, whose files this checks"
mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard | grep -zvE '^(fuzz/.*/corpus[^/]*|docs/images)/')

unformatted=()
for file in "${files[@]}"; do
    [[ -f $file ]] || continue
    case $file in
    *.cpp | *.h)
        clang-format-14 --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
        ;;
    esac
done
[[ ${#unformatted[@]} -eq 0 ]] ||
    fail "Not formatted as .clang-format says (scripts/format.sh formats them): ${unformatted[*]}"

problems=()
for file in "${files[@]}"; do
    [[ -f $file ]] && grep -Iq . "$file" || continue # text files only
    [[ $(tail -c 1 "$file" | od -An -c | tr -d ' ') == '\n' ]] || problems+=("$file: no newline at the end")
    grep -q $'\r' "$file" && problems+=("$file: a carriage return")
    grep -q $'\t' "$file" && problems+=("$file: a tab")
    [[ $file == *.md ]] || ! grep -qE ' +$' "$file" || problems+=("$file: a blank at the end of a line")
done
[[ ${#problems[@]} -eq 0 ]] || fail "Not as .editorconfig says: $(printf '\n  %s' "${problems[@]}")"
echo "${#files[@]} files formatted as .clang-format and .editorconfig say"
