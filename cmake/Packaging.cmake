# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT

# Debian packages with cpack -G DEB: the install component Runtime as
# com-tolvane-exam (the plug-in, the reference provider and host), its debug
# symbols as com-tolvane-exam-dbgsym, and Devel as com-tolvane-exam-dev
# (headers, the CMake package, pkg-config, the data packet library), with
# dependencies from dpkg-shlibdeps. Made from a build for /usr, the folders
# that the packages install into; any other build refuses to make them.

set(VARN_PACKAGE_MAINTAINER "com_Tolvane_Exam packagers <com-tolvane-exam@tolvane.invalid>" CACHE STRING
    "The Debian packages' maintainer, \"Name <address>\": whoever builds the packages and answers for them")
set(VARN_DEBIAN_PACKAGE com-tolvane-exam)
set(VARN_DEBIAN_DEV_PACKAGE com-tolvane-exam-dev)
# The first packaging of each release; a rebuild of one with changes of its
# own would count up.
set(VARN_DEBIAN_REVISION 1)

if(VARN_SYSTEM_INSTALL)
    # The same sources give the same binaries and debug symbols in any folder.
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)

    # The packages' own documents: the copyright file from the REUSE
    # information and the Debian changelog from CHANGELOG.md.
    set(debian_dir ${PROJECT_BINARY_DIR}/debian)
    add_custom_command(OUTPUT ${debian_dir}/copyright
        COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/debian-copyright.sh ${PROJECT_SOURCE_DIR} ${debian_dir}/copyright
        DEPENDS ${PROJECT_SOURCE_DIR}/cmake/debian-copyright.sh ${PROJECT_SOURCE_DIR}/.reuse/dep5
                ${PROJECT_SOURCE_DIR}/LICENSES/MIT.txt ${PROJECT_SOURCE_DIR}/CMakeLists.txt
        COMMENT "Making the Debian copyright file"
        VERBATIM)
    # For unstable, where Debian's own packages go first.
    add_custom_command(OUTPUT ${debian_dir}/changelog.Debian.gz
        COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/debian-changelog.sh ${PROJECT_SOURCE_DIR}/CHANGELOG.md
                ${VARN_DEBIAN_PACKAGE} ${PROJECT_VERSION} ${VARN_DEBIAN_REVISION} ${VARN_PACKAGE_MAINTAINER}
                unstable ${debian_dir}/changelog.Debian.gz
        DEPENDS ${PROJECT_SOURCE_DIR}/cmake/debian-changelog.sh ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        COMMENT "Making the Debian changelog"
        VERBATIM)
    add_custom_target(varn_debian_documents ALL DEPENDS ${debian_dir}/copyright ${debian_dir}/changelog.Debian.gz)
    set(components Runtime Devel)
    set(packages ${VARN_DEBIAN_PACKAGE} ${VARN_DEBIAN_DEV_PACKAGE})
    foreach(component package IN ZIP_LISTS components packages)
        install(FILES ${debian_dir}/copyright ${debian_dir}/changelog.Debian.gz
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
        install(FILES ${PROJECT_SOURCE_DIR}/cmake/lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${package} COMPONENT ${component})
    endforeach()
    set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebugSymbolsPackage.cmake)
else()
    set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PackagesNeedUsr.cmake)
endif()
set(CPACK_VARN_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VARN_DEBIAN_PACKAGE})
set(CPACK_PACKAGE_VENDOR "Tolvane")
set(CPACK_PACKAGE_CONTACT "${VARN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Each package's description has a synopsis of its own.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_COMPONENTS_ALL Runtime Devel)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VARN_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${VARN_DEBIAN_PACKAGE})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION [[
examination item picker plug-in for the Varn hospital client
The plug-in libcom_Tolvane_Exam.so shows the pop-up picker that a Varn host
calls for an instrument: the examination items ordered for it in a check list,
of which the user ticks several; their names go back into the host's field.
.
The package also holds the reference service provider, on SQLite or
PostgreSQL, and the reference host varn-host.]])
# Stripped binaries here, their debug symbols in com-tolvane-exam-dbgsym.
set(CPACK_DEBIAN_RUNTIME_DEBUGINFO_PACKAGE ON)
# The SQL drivers are Qt plug-ins, which dpkg-shlibdeps cannot see.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "libqt6sql6-sqlite")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "fonts-arphic-uming, libqt6sql6-psql")

set(CPACK_DEBIAN_DEVEL_PACKAGE_NAME ${VARN_DEBIAN_DEV_PACKAGE})
set(CPACK_DEBIAN_DEVEL_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVEL_DESCRIPTION [[
development files of the Varn examination item picker
The interface that a Varn host service provider implements, the services'
names, the version header and the data packet writer, for building providers
and hosts, as the CMake package Varn and the pkg-config module varn.]])
# The CMake package and pkg-config name the plug-in of this very version.
set(CPACK_COMPONENT_DEVEL_DEPENDS Runtime)
# Qt's development files for the CMake package and the headers; pkgconf for
# the pkg-config module (pkg-config --variable=picker_plugin varn).
set(CPACK_DEBIAN_DEVEL_PACKAGE_DEPENDS "qt6-base-dev (>= ${VARN_QT_MIN_VERSION}), pkgconf")

include(CPack)
