#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT
#
# Installs the Debian packages named on the command line that are missing,
# with apt-get (as root, or through sudo). Quick when all are there.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"

missing=()
for package in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "These packages are missing and there is no sudo to install them: ${missing[*]}" >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

for service in "${services_left_stopped[@]}"; do
    [[ " ${missing[*]} " == *" $service "* ]] || continue
    if [[ -d /run/systemd/system ]]; then
        "${sudo[@]}" systemctl disable --now "$service.service" >/dev/null 2>&1 || true
    elif [[ -x /etc/init.d/$service ]]; then
        "${sudo[@]}" /etc/init.d/"$service" stop >/dev/null 2>&1 || true
        "${sudo[@]}" update-rc.d "$service" disable >/dev/null 2>&1 || true
    fi
    echo "Left the system's $service service stopped and disabled: the tests start their own"
done
