# Fails when a folder of the IDE includes the headers of one it reaches only through interfaces: an editor and the
# project subsystem stand on the shell's document layer only, and the diagram view opens the element dialogs through
# the dialogs the program gives it. The program's composition (studio/app, studio/tests) is the one place that sees
# them all.
# Run as: cmake -DSTUDIO_DIR=<source>/studio -P EditorLayerCheck.cmake
cmake_minimum_required(VERSION 3.20)

# Pairs of a folder and the folder its sources must not include.
set(separated "text_editor:project" "project:text_editor" "fbd_view:element_dialogs")
set(faults "")

foreach(pair IN LISTS separated)
    string(REPLACE ":" ";" folders "${pair}")
    list(GET folders 0 folder)
    list(GET folders 1 forbidden)
    file(GLOB_RECURSE sources RELATIVE ${STUDIO_DIR} ${STUDIO_DIR}/${folder}/*.h ${STUDIO_DIR}/${folder}/*.cpp)
    if(NOT sources)
        message(FATAL_ERROR "studio/${folder} holds no source: the check looks in the wrong place")
    endif()
    foreach(source IN LISTS sources)
        file(STRINGS ${STUDIO_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"studio/${forbidden}/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
            list(APPEND faults "studio/${source} includes ${header}")
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n" message)
    message(FATAL_ERROR "folders include what they reach only through interfaces:\n${message}")
endif()
