# SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
# SPDX-License-Identifier: MIT

# The API reference of the development files (include/varn/), made by
# Doxygen from docs/api/Doxyfile.in: the target varn_api_docs writes it to
# docs/api/html in the build folder. Every warning of Doxygen fails it.

# varn_configure_doxyfile(<doxyfile> <output folder>)
function(varn_configure_doxyfile doxyfile output)
    set(VARN_API_DOCS_OUTPUT ${output})
    set(VARN_VERSION_HEADER ${PROJECT_BINARY_DIR}/include/varn/version.h)
    set(VARN_VERSION_HEADER_ROOT ${PROJECT_BINARY_DIR}/include)
    configure_file(${PROJECT_SOURCE_DIR}/docs/api/Doxyfile.in ${doxyfile} @ONLY)
endfunction()

varn_configure_doxyfile(${PROJECT_BINARY_DIR}/docs/Doxyfile ${PROJECT_BINARY_DIR}/docs/api)
find_program(VARN_DOXYGEN doxygen)
if(VARN_DOXYGEN)
    add_custom_target(varn_api_docs
        COMMAND ${VARN_DOXYGEN} ${PROJECT_BINARY_DIR}/docs/Doxyfile
        COMMAND ${CMAKE_COMMAND} -E echo "The API reference: ${PROJECT_BINARY_DIR}/docs/api/html/index.html"
        COMMENT "Making the API reference of include/varn"
        VERBATIM)
else()
    add_custom_target(varn_api_docs
        COMMAND ${CMAKE_COMMAND} -E echo "The API reference needs Doxygen, which is not installed (Debian: doxygen)"
        COMMAND ${CMAKE_COMMAND} -E false
        VERBATIM)
endif()
