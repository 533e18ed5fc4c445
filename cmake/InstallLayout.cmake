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

# The plug-in skips a provider folder or file that others than its owner
# may write, so neither the build tree nor an installation may leave one so,
# whatever the umask (002 makes them group-writable). Folders that an
# installation makes are 0755, its libraries 0755 as CMake installs them.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# varn_provider_output(<target> <folder>): the provider module <target> is
# built into <folder>, which only its owner may write, as the module itself.
function(varn_provider_output target folder)
    file(MAKE_DIRECTORY ${folder})
    file(CHMOD ${folder} DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${folder})
    add_custom_command(TARGET ${target} POST_BUILD COMMAND chmod go-w $<TARGET_FILE:${target}> VERBATIM)
endfunction()
