# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT

# Where the plug-in and its service providers install, relative to the
# prefix, and the build tree that mirrors it, so that the plug-in finds its
# providers in varn/services beside itself, and varn-host the plug-in, also
# without installing.
#
# VARN_SYSTEM_INSTALL: the build installs into /usr, the system's own
# folders, as the Debian packages do.
#
# VARN_PLUGIN_INSTALL_DIR, the plug-in's folder: the library folder (P/lib)
# in an installation into a prefix of its own. Installed into /usr it is a
# folder of the project's own below the library folder: there the library
# folder holds versioned shared libraries that programs link with, and the
# plug-in, which hosts load by path, is none of them.
set(VARN_SYSTEM_INSTALL OFF)
if(CMAKE_INSTALL_PREFIX MATCHES "^/usr/?$")
    set(VARN_SYSTEM_INSTALL ON)
endif()
if(VARN_SYSTEM_INSTALL)
    set(VARN_PLUGIN_INSTALL_DIR_DEFAULT ${CMAKE_INSTALL_LIBDIR}/com-tolvane-exam)
else()
    set(VARN_PLUGIN_INSTALL_DIR_DEFAULT ${CMAKE_INSTALL_LIBDIR})
endif()
set(VARN_PLUGIN_INSTALL_DIR ${VARN_PLUGIN_INSTALL_DIR_DEFAULT} CACHE STRING
    "Folder of the picker plug-in, with its service providers in varn/services, relative to the prefix")
if(IS_ABSOLUTE "${VARN_PLUGIN_INSTALL_DIR}")
    message(FATAL_ERROR "VARN_PLUGIN_INSTALL_DIR must be relative to the prefix, not ${VARN_PLUGIN_INSTALL_DIR}: "
                        "the installation's CMake package, pkg-config module and varn-host find the plug-in relative to themselves")
endif()
set(VARN_SERVICES_INSTALL_DIR ${VARN_PLUGIN_INSTALL_DIR}/varn/services)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_BINDIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${CMAKE_INSTALL_LIBDIR})
set(VARN_PLUGIN_BUILD_DIR ${PROJECT_BINARY_DIR}/${VARN_PLUGIN_INSTALL_DIR})
set(VARN_SERVICES_BUILD_DIR ${PROJECT_BINARY_DIR}/${VARN_SERVICES_INSTALL_DIR})
