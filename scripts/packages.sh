# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT

# The Debian 12 packages the project needs, by purpose. Sourced by the scripts.
# shellcheck disable=SC2034
# make for CMake's default generator, which a plain cmake -S . -B build takes.
build_packages=(cmake ninja-build make g++ pkg-config qt6-base-dev libicu-dev libpq-dev libqt6sql6-sqlite libqt6sql6-psql
                fonts-arphic-uming)
# varn-host's manual page.
build_packages+=(help2man)
test_packages=(libbenchmark-dev xvfb xauth postgresql clang libclang-rt-14-dev weston qt6-wayland
               qt6-base-private-dev at-spi2-core dbus-x11 python3-pyatspi)
# The placement tests on X: the xcb headers for the desktop they advertise.
test_packages+=(libxcb1-dev)
# The Orca test: the screen reader, its speech server, keys as X key events.
test_packages+=(orca speech-dispatcher xdotool)
# The packaging tests: git for the clones they build from, cpack -G DEB
# (dpkg-shlibdeps from dpkg-dev, file), lintian, reuse and python3-debian for
# the licence and copyright checks, mmdebstrap for the clean root.
test_packages+=(git dpkg-dev file lintian reuse python3-debian mmdebstrap)
# The API reference (Doxygen), the desktop entry and AppStream metainfo
# checks, and the check that the tree is formatted (clang-format 14).
test_packages+=(doxygen desktop-file-utils appstream clang-format-14)
# The hospital network's tests: a network namespace and nftables for a cut
# cable, a pooler that the tests start themselves, TLS certificates of their
# own.
test_packages+=(iproute2 nftables pgbouncer openssl)
# Packages whose system service the tests never use, as they start their
# own: one that is installed here is left stopped and disabled, so that no
# system pgbouncer runs for a test to meet by mistake.
services_left_stopped=(pgbouncer)
