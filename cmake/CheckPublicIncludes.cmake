# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT

# Checks the #include lines of the C++ sources below SOURCE_DIR against
# what code on the public development files may include, and fails naming
# every line that includes anything else:
#   "X"  a file of SOURCE_DIR, beside the including file or in one of
#        SOURCE_DIR's folders, named without ".."; or what moc generates
#        (X.moc, moc_X.cpp)
#   <X>  one of PUBLIC_HEADERS (varn/picker.h, ...), a header of Qt
#        (QString, QtCore/QString) or of the system and its libraries
#        (cstdio, sys/stat.h, libpq-fe.h), all of whose names are lower case
# On success it touches STAMP, when given.
#
#   cmake -DSOURCE_DIR=<folder> "-DPUBLIC_HEADERS=<name;...>" [-DSTAMP=<file>] -P CheckPublicIncludes.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
    message(FATAL_ERROR "CheckPublicIncludes: SOURCE_DIR \"${SOURCE_DIR}\" is no folder")
endif()

file(GLOB_RECURSE folders LIST_DIRECTORIES true ${SOURCE_DIR}/*)
set(own_folders ${SOURCE_DIR})
foreach(entry IN LISTS folders)
    if(IS_DIRECTORY ${entry})
        list(APPEND own_folders ${entry})
    endif()
endforeach()

# Whether the quoted name is a file of SOURCE_DIR for a source in folder.
function(is_own_file name folder out)
    set(${out} FALSE PARENT_SCOPE)
    if(name MATCHES "(^|/)\\.\\.(/|$)" OR IS_ABSOLUTE "${name}")
        return()
    endif()
    if(name MATCHES "(^moc_.*\\.cpp|\\.moc)$")
        set(${out} TRUE PARENT_SCOPE)
        return()
    endif()
    foreach(candidate IN ITEMS ${folder} ${own_folders})
        if(EXISTS ${candidate}/${name} AND NOT IS_DIRECTORY ${candidate}/${name})
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

# Whether the bracketed name is a public, Qt or system header.
function(is_allowed_header name out)
    if(name MATCHES "^varn/")
        if(name IN_LIST PUBLIC_HEADERS)
            set(${out} TRUE PARENT_SCOPE)
        else()
            set(${out} FALSE PARENT_SCOPE)
        endif()
    elseif(name MATCHES "^(Qt[A-Za-z0-9]*/)?Q[A-Za-z0-9]*$" OR name MATCHES "^[a-z0-9_+-]+(/[a-z0-9_+-]+)*(\\.h)?$")
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

file(GLOB_RECURSE sources ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
list(SORT sources)
set(breaches)
foreach(source IN LISTS sources)
    cmake_path(GET source PARENT_PATH folder)
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
            is_own_file("${CMAKE_MATCH_1}" ${folder} allowed)
        elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>")
            is_allowed_header("${CMAKE_MATCH_1}" allowed)
        else()
            set(allowed FALSE)
        endif()
        if(NOT allowed)
            file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
            string(STRIP "${line}" line)
            list(APPEND breaches "  ${shown}: ${line}")
        endif()
    endforeach()
endforeach()

if(breaches)
    list(JOIN breaches "\n" breaches)
    list(JOIN PUBLIC_HEADERS ", " public)
    message(FATAL_ERROR "${SOURCE_DIR} builds on the public development files (${public}), Qt and the "
        "system's libraries, but includes what is none of theirs nor its own:\n${breaches}")
endif()
if(STAMP)
    file(TOUCH ${STAMP})
endif()
