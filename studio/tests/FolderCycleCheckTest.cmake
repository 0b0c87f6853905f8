# Runs FolderCycleCheck.cmake over folder_loop/, whose folders alpha -> beta -> gamma -> alpha include each other in
# a loop: it must fail, telling the loop and the includes that make it. The loop is broken once gamma's include is
# taken away, and a test's include does not count.
# Run as: cmake -DCHECK=<FolderCycleCheck.cmake> -DFIXTURE=<folder_loop> -DWORK_DIR=<folder> -P FolderCycleCheckTest.cmake
cmake_minimum_required(VERSION 3.20)

execute_process(COMMAND ${CMAKE_COMMAND} -DSTUDIO_DIR=${FIXTURE} -P ${CHECK}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(output "${out}${err}")
if(code EQUAL 0)
    message(FATAL_ERROR "a loop of three folders passed the check:\n${output}")
endif()
foreach(expected "loop: alpha -> beta -> gamma -> alpha" "studio/alpha/Alpha.h includes studio/beta/Beta.h"
        "studio/beta/Beta.h includes studio/gamma/Gamma.h" "studio/gamma/Gamma.h includes studio/alpha/Alpha.h")
    string(FIND "${output}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the check does not tell \"${expected}\":\n${output}")
    endif()
endforeach()
string(FIND "${output}" "GammaTest.cpp" at)
if(NOT at EQUAL -1)
    message(FATAL_ERROR "the check counts a test's include:\n${output}")
endif()

# Without gamma's include only the test's include would close the loop.
file(REMOVE_RECURSE ${WORK_DIR})
file(COPY ${FIXTURE}/ DESTINATION ${WORK_DIR})
file(WRITE ${WORK_DIR}/gamma/Gamma.h "#pragma once\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSTUDIO_DIR=${WORK_DIR} -P ${CHECK}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "folders without a loop failed the check:\n${out}${err}")
endif()
message(STATUS "the check tells a loop with its includes and passes folders without one")
