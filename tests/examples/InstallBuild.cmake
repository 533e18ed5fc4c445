# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT

# Installs the build tree BUILD into the prefix PREFIX, afresh, as
# `cmake --install BUILD --prefix PREFIX` does:
#   cmake -DBUILD=<build tree> -DPREFIX=<prefix> -P InstallBuild.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} COMMAND_ERROR_IS_FATAL ANY)
