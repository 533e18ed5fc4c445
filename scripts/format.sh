#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# Formats the tree's C++ as .clang-format says, with Debian 12's
# clang-format 14, in place: the files git tracks and the new ones it does
# not ignore. The test format_check fails on any file this would change.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/packages.sh

bash scripts/ensure-packages.sh clang-format-14
git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' | xargs -0 -r clang-format-14 -i
