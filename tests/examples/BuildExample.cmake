# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT

# Configures and builds the CMake project SOURCE in BINARY, afresh, as a user
# of the Varn installed in PREFIX would, and checks that find_package(Varn)
# found that one and no other:
#   cmake -DSOURCE=... -DBINARY=... -DPREFIX=... -DGENERATOR=... -DCOMPILER=...
#         -DBUILD_TYPE=... -DFLAGS=<C++ flags> -P BuildExample.cmake
file(REMOVE_RECURSE ${BINARY})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR}
        -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
        -DCMAKE_PREFIX_PATH=${PREFIX} "-DCMAKE_CXX_FLAGS=${FLAGS}"
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} COMMAND_ERROR_IS_FATAL ANY)

file(STRINGS ${BINARY}/CMakeCache.txt found REGEX "^Varn_DIR:")
string(FIND "${found}" "Varn_DIR:PATH=${PREFIX}/" at)
if(NOT at EQUAL 0)
    message(FATAL_ERROR "find_package(Varn) should have found the package in ${PREFIX}, but found ${found}")
endif()
