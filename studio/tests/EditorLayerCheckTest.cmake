# Runs EditorLayerCheck.cmake over folders made in WORK_DIR: a diagram view's source and one of its tests that
# include an element dialog's header must fail the check, each told with its include; without them it passes.
# Run as: cmake -DCHECK=<EditorLayerCheck.cmake> -DWORK_DIR=<folder> -P EditorLayerCheckTest.cmake
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE ${WORK_DIR})
file(WRITE ${WORK_DIR}/text_editor/Text.h "#pragma once\n#include \"studio/shell/Shell.h\"\n")
file(WRITE ${WORK_DIR}/project/Project.h "#pragma once\n#include \"studio/shell/Shell.h\"\n")
file(WRITE ${WORK_DIR}/element_dialogs/Dialog.h "#pragma once\n#include \"studio/fbd_editor/Dialogs.h\"\n")
file(WRITE ${WORK_DIR}/fbd_view/View.cpp "#include \"studio/fbd_editor/Dialogs.h\"\n")
file(WRITE ${WORK_DIR}/fbd_view/Frames.cpp "#include \"studio/element_dialogs/Dialog.h\"\n")
file(WRITE ${WORK_DIR}/fbd_view/tests/FramesTest.cpp "  #  include \"studio/element_dialogs/Dialog.h\"\n")

execute_process(COMMAND ${CMAKE_COMMAND} -DSTUDIO_DIR=${WORK_DIR} -P ${CHECK}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
# CMake wraps a long message: the text is compared with its blanks and line breaks as one space.
string(REGEX REPLACE "[ \t\n]+" " " output "${out}${err}")
if(code EQUAL 0)
    message(FATAL_ERROR "a diagram view that includes an element dialog passed the check:\n${output}")
endif()
foreach(expected "studio/fbd_view/Frames.cpp includes studio/element_dialogs/Dialog.h"
        "studio/fbd_view/tests/FramesTest.cpp includes studio/element_dialogs/Dialog.h")
    string(FIND "${output}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the check does not tell \"${expected}\":\n${output}")
    endif()
endforeach()
string(FIND "${output}" "View.cpp" at)
if(NOT at EQUAL -1)
    message(FATAL_ERROR "the check tells an include of the interfaces:\n${output}")
endif()

file(REMOVE ${WORK_DIR}/fbd_view/Frames.cpp ${WORK_DIR}/fbd_view/tests/FramesTest.cpp)
execute_process(COMMAND ${CMAKE_COMMAND} -DSTUDIO_DIR=${WORK_DIR} -P ${CHECK}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "a diagram view that includes only the interfaces failed the check:\n${out}${err}")
endif()
message(STATUS "the check tells the diagram view's includes of the element dialogs and passes the interfaces")
