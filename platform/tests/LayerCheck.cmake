# Fails when platform/ reaches above itself: a source including a header of an upper layer, or a CMakeLists linking
# an upper layer's library. The stand-ins for the Windows platform are the ground floor every other component builds
# on, so they may include only their own headers; their tests and fuzz entries may include, besides, the header-only
# helpers of testing/, which stand on the standard library alone.
# Run as: cmake -DPLATFORM_DIR=<source>/platform -P LayerCheck.cmake
cmake_minimum_required(VERSION 3.20)

set(helpers "testing/TemporaryFolder.h" "testing/NonRegularFiles.h" "testing/FileSizeLimit.h" "testing/TestFiles.h"
    "testing/Unprivileged.h" "testing/WaitUntil.h" "testing/fuzz/FuzzInput.h")
set(faults "")

file(GLOB_RECURSE sources RELATIVE ${PLATFORM_DIR} ${PLATFORM_DIR}/*.h ${PLATFORM_DIR}/*.cpp)
foreach(source IN LISTS sources)
    file(STRINGS ${PLATFORM_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
        if(NOT header MATCHES "/")
            continue()
        endif()
        if(header MATCHES "^platform/")
            continue()
        endif()
        if(source MATCHES "(^|/)(tests|fuzz)/" AND header IN_LIST helpers)
            continue()
        endif()
        list(APPEND faults "platform/${source} includes ${header}")
    endforeach()
endforeach()

file(GLOB_RECURSE listfiles RELATIVE ${PLATFORM_DIR} ${PLATFORM_DIR}/CMakeLists.txt)
foreach(listfile IN LISTS listfiles)
    file(READ ${PLATFORM_DIR}/${listfile} text)
    # The project's functions (velmor_add_test...) are called, libraries are named without a parenthesis.
    string(REGEX MATCHALL "(velmor|studio|sheetout)_[A-Za-z0-9_]+[ \t]*\\(?" names "${text}")
    foreach(name IN LISTS names)
        if(NOT name MATCHES "\\($")
            list(APPEND faults "platform/${listfile} links ${name}")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n" message)
    message(FATAL_ERROR "platform/ reaches above itself:\n${message}")
endif()
