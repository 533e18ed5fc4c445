# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT

# One case of the checks that hold the reference host family to the public
# development files (cmake/VarnPublicSdk.cmake): code that keeps to them
# passes, each way of reaching past them fails and says where.
#   cmake -DKIND=links|includes -DCASE=<case> -DSOURCE=<the project's sources> -DWORK=<dir> -P CheckPublicSdkCase.cmake
# links: configures the fixture project publicsdk/ for the case.
# includes: checks a small family tree whose host/main.cpp has the case's line.
set(dir ${WORK}/${KIND}-${CASE})
file(REMOVE_RECURSE ${dir})

if(KIND STREQUAL "links")
    set(expected_links_public_only "")
    set(expected_links_private_direct "family_a links private_lib, which is private")
    set(expected_links_private_through_family "family_b links private_lib, which is private")
    set(expected_links_include_outside "family_b has the include folder [^ ]*/private, outside")
    set(expected_links_other_projects_library "")
    set(expected_links_this_projects_library_by_path "family_b links [^ ]*/private/libprivate.a, which is private")
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/publicsdk -B ${dir}
                            -DVARN_SOURCE_DIR=${SOURCE} -DCASE=${CASE}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
elseif(KIND STREQUAL "includes")
    set(line_own_and_public "#include \"Own.h\"")
    set(line_platform_path "#include \"core/Exception.h\"")
    set(line_parent_folder "#include \"../support/Own.h\"")
    set(line_private_in_brackets "#include <TVarnCheckListBox20.h>")
    set(line_uninstalled_varn_header "#include <varn/internal.h>")
    set(line_missing_file "#include \"Missing.h\"")
    if(NOT DEFINED line_${CASE})
        message(FATAL_ERROR "No such case: ${CASE}")
    endif()
    file(WRITE ${dir}/family/support/Own.h "#include <QString>\n#include <QtCore/QObject>\n#include <varn/picker.h>\n")
    file(WRITE ${dir}/family/support/Own.cpp
         "#include \"Own.h\"\n\n#include <libpq-fe.h>\n#include <memory>\n#include <sys/stat.h>\n\n#include \"moc_Own.cpp\"\n")
    file(WRITE ${dir}/family/host/main.cpp "  #  include \"Own.h\"\n#include <cstdio>\n${line_${CASE}}\n#include \"main.moc\"\n")
    file(WRITE ${dir}/platform/core/Exception.h "")
    if(CASE STREQUAL "own_and_public")
        set(expected_includes_${CASE} "")
    else()
        string(REGEX REPLACE "([.+*?^$()[\\]])" "\\\\\\1" line "${line_${CASE}}")
        set(expected_includes_${CASE} "host/main.cpp: ${line}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${dir}/family "-DPUBLIC_HEADERS=varn/picker.h;varn/version.h"
                            -DSTAMP=${dir}/stamp -P ${SOURCE}/cmake/CheckPublicIncludes.cmake
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
else()
    message(FATAL_ERROR "KIND is links or includes, not \"${KIND}\"")
endif()

if(NOT DEFINED expected_${KIND}_${CASE})
    message(FATAL_ERROR "No such case: ${CASE}")
endif()
set(expected "${expected_${KIND}_${CASE}}")
if(expected STREQUAL "")
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "The check should have passed, but failed:\n${output}")
    endif()
else()
    # Messages are wrapped: compare with the line breaks folded to spaces.
    string(REGEX REPLACE "\n  +" " " folded "${output}")
    string(REGEX REPLACE " \n" "\n" folded "${folded}")
    if(result EQUAL 0)
        message(FATAL_ERROR "The check should have failed (\"${expected}\"), but passed:\n${output}")
    elseif(NOT output MATCHES "${expected}" AND NOT folded MATCHES "${expected}")
        message(FATAL_ERROR "The check failed, but without \"${expected}\":\n${output}")
    endif()
endif()
