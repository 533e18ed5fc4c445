# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT

# Read by cpack for each generator it runs, in a build that does not install
# into /usr: the Debian packages install there, and such a build puts the
# plug-in and the pkg-config module where those packages must not have them.
if(CPACK_GENERATOR STREQUAL "DEB")
    message(FATAL_ERROR "The Debian packages come from a build for /usr, and this one installs into "
                        "${CPACK_VARN_INSTALL_PREFIX}: configure a build with -DCMAKE_INSTALL_PREFIX=/usr for them")
endif()
