# Configures the small project of forbid_links/ with forbidden prefixes of which its library links one, and with one
# it does not link: the first must fail and name the library, the second must succeed.
# Run as: cmake -DVELMOR_CMAKE_DIR=<source>/cmake -DWORK_DIR=<folder> -P ForbidLinksCheck.cmake
cmake_minimum_required(VERSION 3.25)

function(configure prefix result output)
    string(MAKE_C_IDENTIFIER "${prefix}" name)
    set(build ${WORK_DIR}/forbid-${name})
    file(REMOVE_RECURSE ${build})
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${VELMOR_CMAKE_DIR}/tests/forbid_links -B ${build}
            -DVELMOR_CMAKE_DIR=${VELMOR_CMAKE_DIR} "-DFORBIDDEN=${prefix}"
        RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(${result} ${code} PARENT_SCOPE)
    set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

configure("d_;c_" code output)
if(code EQUAL 0)
    message(FATAL_ERROR "a library that links c_lib through another configured although c_* is forbidden:\n${output}")
endif()
if(NOT output MATCHES "a_lib must link no c_\\* library, but links c_lib")
    message(FATAL_ERROR "the failed configuration does not name the forbidden library:\n${output}")
endif()

configure(d_ code output)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "a library that links no d_* library failed to configure:\n${output}")
endif()
message(STATUS "a forbidden link fails the configuration and names the library")
