# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT

# Code that must build on the public development files and on nothing else
# of this project, as a third party's provider or host does, and the build's
# own check that it does.
#
# varn_require_public_sdk(PUBLIC <target>...)
#   For every target of the calling folder, at configure time: each library
#   it links, directly or through the folder's other targets, is one of the
#   PUBLIC targets, another project's (an imported target such as Qt6::Core
#   or PostgreSQL::PostgreSQL, or a library by name outside this project's
#   trees), or a target of the folder itself; and its own include folders
#   lie inside the folder. A breach stops the configuration with a message
#   that names the target and what it reached.
#   At build time, before any of them builds, and again whenever a source
#   changes: every #include of the folder's sources names a file of the
#   folder (quoted), a header of the PUBLIC targets (<varn/...>), or a header
#   of Qt or the system (CheckPublicIncludes.cmake); else the build fails.
#   Call it last in the folder's CMakeLists.txt.

set(VARN_CHECK_PUBLIC_INCLUDES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/CheckPublicIncludes.cmake)

# The real name of a target that may be an alias.
function(_varn_real_target_name name out)
    get_target_property(aliased ${name} ALIASED_TARGET)
    if(aliased)
        set(name ${aliased})
    endif()
    set(${out} ${name} PARENT_SCOPE)
endfunction()

# The headers of the public targets as their users include them ("varn/picker.h").
function(_varn_public_header_names targets out)
    set(names)
    foreach(target IN LISTS targets)
        get_target_property(files ${target} HEADER_SET)
        get_target_property(bases ${target} HEADER_DIRS)
        foreach(file IN LISTS files)
            foreach(base IN LISTS bases)
                cmake_path(IS_PREFIX base "${file}" NORMALIZE inside)
                if(inside)
                    cmake_path(RELATIVE_PATH file BASE_DIRECTORY "${base}" OUTPUT_VARIABLE name)
                    list(APPEND names ${name})
                endif()
            endforeach()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(${out} "${names}" PARENT_SCOPE)
endfunction()

# What a target links, directly and for its users, with the targets that
# generator expressions name ($<LINK_ONLY:x>, $<TARGET_NAME:x>) taken out.
function(_varn_linked_items target out)
    set(items)
    get_target_property(type ${target} TYPE)
    set(properties INTERFACE_LINK_LIBRARIES)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        list(APPEND properties LINK_LIBRARIES)
    endif()
    foreach(property IN LISTS properties)
        get_target_property(values ${target} ${property})
        foreach(value IN LISTS values)
            if(value MATCHES "^\\$<")
                string(REGEX MATCHALL "(LINK_ONLY|TARGET_NAME):[^<>]+>" named "${value}")
                foreach(match IN LISTS named)
                    string(REGEX REPLACE "^[A-Z_]+:([^>]+)>$" "\\1" name "${match}")
                    list(APPEND items ${name})
                endforeach()
            elseif(value)
                list(APPEND items ${value})
            endif()
        endforeach()
    endforeach()
    set(${out} "${items}" PARENT_SCOPE)
endfunction()

function(varn_require_public_sdk)
    cmake_parse_arguments(ARG "" "" "PUBLIC" ${ARGN})
    set(folder ${CMAKE_CURRENT_SOURCE_DIR})
    set(public)
    foreach(target IN LISTS ARG_PUBLIC)
        _varn_real_target_name(${target} real)
        list(APPEND public ${real})
    endforeach()
    list(JOIN ARG_PUBLIC ", " public_names)
    get_property(own DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)

    set(queue ${own})
    set(seen)
    while(queue)
        list(POP_FRONT queue target)
        if(target IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${target})
        foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
            get_target_property(directories ${target} ${property})
            foreach(directory IN LISTS directories)
                # Qt's resource objects take the include folders of the target they serve.
                if(directory MATCHES "^\\$<TARGET_PROPERTY:([^,>]+),(INTERFACE_)?INCLUDE_DIRECTORIES>$"
                   AND CMAKE_MATCH_1 IN_LIST own)
                    continue()
                endif()
                if(directory MATCHES "^\\$<BUILD_INTERFACE:([^>]*)>$")
                    set(directory ${CMAKE_MATCH_1})
                endif()
                cmake_path(IS_PREFIX folder "${directory}" NORMALIZE inside)
                if(directory AND NOT inside)
                    message(FATAL_ERROR "${target} has the include folder ${directory}, outside ${folder}: code "
                        "here builds on ${public_names}, Qt and other projects' libraries, on nothing else of this project")
                endif()
            endforeach()
        endforeach()
        _varn_linked_items(${target} items)
        foreach(item IN LISTS items)
            if(TARGET ${item})
                _varn_real_target_name(${item} real)
                get_target_property(imported ${real} IMPORTED)
                get_target_property(defined_in ${real} SOURCE_DIR)
                if(imported OR real IN_LIST public)
                    # Another project's (Qt, libpq), or a public one.
                    continue()
                elseif(defined_in STREQUAL folder)
                    list(APPEND queue ${real})
                    continue()
                endif()
            else()
                # A library by name or path is private only when this project builds it.
                cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${item}" NORMALIZE in_sources)
                cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${item}" NORMALIZE in_build)
                if(NOT in_sources AND NOT in_build)
                    continue()
                endif()
            endif()
            message(FATAL_ERROR "${target} links ${item}, which is private: code in ${folder} "
                "builds on ${public_names}, Qt and other projects' libraries, on nothing else of this project")
        endforeach()
    endwhile()

    _varn_public_header_names("${public}" headers)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/public_includes.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${folder} "-DPUBLIC_HEADERS=${headers}" -DSTAMP=${stamp}
                -P ${VARN_CHECK_PUBLIC_INCLUDES_SCRIPT}
        DEPENDS ${sources} ${VARN_CHECK_PUBLIC_INCLUDES_SCRIPT}
        COMMENT "Checking that ${folder} includes nothing private"
        VERBATIM)
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${name}" name)
    set(check varn_public_includes_${name})
    add_custom_target(${check} DEPENDS ${stamp})
    foreach(target IN LISTS own)
        get_target_property(type ${target} TYPE)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            add_dependencies(${target} ${check})
        endif()
    endforeach()
endfunction()
