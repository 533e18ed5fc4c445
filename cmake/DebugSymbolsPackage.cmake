# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT

# Run by cpack after it has made the packages: the debug symbols package
# (-dbgsym) made right. CPack 3.25 writes its md5sums with the build folder's
# absolute paths, which names files the package does not hold and makes the
# package differ from one build folder to the next; and like the packages
# that debhelper makes, it points its documentation folder at the package
# whose symbols it holds, the copyright and changelog there applying to both,
# and its files are data, not programs (mode 0644).
# Rebuilt with dpkg-deb, which dates no member later than SOURCE_DATE_EPOCH and
# orders them by name, as CPack does.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "/([^/_]+)-dbgsym_[^/]*\\.ddeb$")
        continue()
    endif()
    set(of ${CMAKE_MATCH_1})
    set(tree ${CPACK_TOPLEVEL_DIRECTORY}/${of}-dbgsym-tree)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)

    file(MAKE_DIRECTORY ${tree}/usr/share/doc)
    file(CREATE_LINK ${of} ${tree}/usr/share/doc/${of}-dbgsym SYMBOLIC)

    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/usr/*)
    list(SORT files)
    set(md5sums "")
    foreach(file IN LISTS files)
        if(NOT IS_SYMLINK ${tree}/${file})
            file(CHMOD ${tree}/${file} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
            file(MD5 ${tree}/${file} md5)
            string(APPEND md5sums "${md5}  ${file}\n")
        endif()
    endforeach()
    file(WRITE ${tree}/DEBIAN/md5sums "${md5sums}")

    execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build ${tree} ${package}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
