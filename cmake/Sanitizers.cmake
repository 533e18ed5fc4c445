# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT

# -DVARN_SANITIZE=<list>: everything is compiled and linked with those
# sanitizers, and every program waits at exit, before the leak check, for
# the threads Qt has ended to be gone (tests/support/sanitizers).
if(NOT VARN_SANITIZE)
    return()
endif()

add_compile_options(-fsanitize=${VARN_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
add_link_options(-fsanitize=${VARN_SANITIZE})

add_library(varn_sanitizer_exit OBJECT ${PROJECT_SOURCE_DIR}/tests/support/sanitizers/QtThreadsEndedAtExit.cpp)
link_libraries("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:varn_sanitizer_exit>")
