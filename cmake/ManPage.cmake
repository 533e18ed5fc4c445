# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT

# varn-host's manual page, made at build time by help2man from what
# varn-host --help and --version print, so that the page and the program
# never differ. help2man runs the host, which needs no display for these
# (offscreen all the same, for a Qt that would look for one); a sanitized
# build would report its runtime's findings into the page, and a cross build
# cannot run the host at all, so neither makes the page by default.
set(VARN_BUILD_MANPAGE_DEFAULT ON)
if(VARN_SANITIZE OR CMAKE_CROSSCOMPILING)
    set(VARN_BUILD_MANPAGE_DEFAULT OFF)
endif()
option(VARN_BUILD_MANPAGE "Make and install varn-host's manual page (needs help2man)" ${VARN_BUILD_MANPAGE_DEFAULT})
if(NOT VARN_BUILD_MANPAGE)
    return()
endif()

find_program(VARN_HELP2MAN help2man)
if(NOT VARN_HELP2MAN)
    message(FATAL_ERROR "help2man makes varn-host's manual page and is not installed (Debian: help2man); "
                        "configure with -DVARN_BUILD_MANPAGE=OFF to build without the page")
endif()

set(page_dir ${PROJECT_BINARY_DIR}/man)
set(page ${page_dir}/varn-host.1)
# help2man hands the program's path to a shell unquoted, so it runs the host
# from the host's own folder by a relative path that holds no blank, wherever
# the build lies. Ninja makes an output's folder itself, make does not.
add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${page_dir}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${VARN_HELP2MAN} --no-info --section=1
                "--name=reference host of the Varn examination item picker" --output=${page}
                ./$<TARGET_FILE_NAME:varn-host>
    COMMAND gzip -9nf ${page}
    WORKING_DIRECTORY $<TARGET_FILE_DIR:varn-host>
    DEPENDS varn-host
    COMMENT "Making varn-host's manual page"
    VERBATIM)
add_custom_target(varn_host_manpage ALL DEPENDS ${page}.gz)
install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Runtime)
