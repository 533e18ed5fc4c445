# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT

# What the autotests need beyond the build packages, looked for before any
# test target is made: a machine without it is told which Debian packages to
# install, or how to build without the tests, rather than meeting CMake's
# error about an imported target's missing folder at generate time.
# (scripts/packages.sh lists them as test_packages; scripts/test.sh installs
# them.)
set(missing)

# Qt's private headers, which the accessibility recorder of the tests uses:
# Qt6::GuiPrivate exists without them, naming folders that do not.
get_target_property(private_dirs Qt6::GuiPrivate INTERFACE_INCLUDE_DIRECTORIES)
foreach(dir IN LISTS private_dirs)
    if(NOT EXISTS ${dir})
        list(APPEND missing qt6-base-private-dev)
        break()
    endif()
endforeach()

# The X desktop of the placement tests speaks xcb.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
    pkg_check_modules(VARN_XCB_PROBE QUIET xcb)
endif()
if(NOT VARN_XCB_PROBE_FOUND)
    list(APPEND missing libxcb1-dev)
endif()

if(missing)
    if(DEFINED CACHE{VARN_BUILD_TESTS})
        set(switch -DVARN_BUILD_TESTS=OFF)
    else()
        set(switch -DBUILD_TESTING=OFF)
    endif()
    list(JOIN missing " " missing)
    message(FATAL_ERROR "The tests need Debian packages that are not installed: ${missing} "
                        "(sudo apt-get install ${missing}; scripts/test.sh installs all it needs). "
                        "Configure with ${switch} to build without the tests.")
endif()
