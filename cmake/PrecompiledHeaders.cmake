# Precompiled headers: the test framework and the Qt widgets headers are compiled once for the programs that include
# them, not once a source file.
#
# GCC takes a precompiled header only in a compilation with the code model and the macros it was made with. Whatever
# links Qt is compiled as Qt asks (-fPIC), and so are the test programs, which would otherwise be position-independent
# executables (-fPIE): one code model for all. The test programs reuse the headers of one small object library, those
# with windows of another that adds the widgets, and the libraries and programs with windows those of a third; none
# of the libraries without windows sees a Qt header, nor any program outside the tests the test framework.

# The standard headers that most test files include, beside the framework.
set(VELMOR_TEST_PCH_HEADERS
    <gtest/gtest.h>
    <algorithm>
    <chrono>
    <filesystem>
    <fstream>
    <functional>
    <map>
    <memory>
    <optional>
    <set>
    <sstream>
    <string>
    <thread>
    <vector>)

# The widgets and layouts that the windows and dialogs use most.
set(VELMOR_QT_PCH_HEADERS
    <QAction>
    <QApplication>
    <QCheckBox>
    <QComboBox>
    <QDialog>
    <QDialogButtonBox>
    <QFormLayout>
    <QGridLayout>
    <QGroupBox>
    <QHBoxLayout>
    <QImage>
    <QLabel>
    <QLineEdit>
    <QListWidget>
    <QMdiArea>
    <QMdiSubWindow>
    <QMenu>
    <QPainter>
    <QPushButton>
    <QRadioButton>
    <QTabWidget>
    <QVBoxLayout>
    <QWidget>)

set(velmor_pch_source ${CMAKE_BINARY_DIR}/pch/empty.cpp)
file(CONFIGURE OUTPUT ${velmor_pch_source} CONTENT "")

# Test code runs briefly and compiles in half the time without optimisation; the code it tests keeps its own. The
# test headers are precompiled alike, as GCC takes a precompiled header only into a compilation optimised as it was.
set(VELMOR_TEST_COMPILE_OPTIONS -fPIC -O0)

# Test programs without Qt's widgets.
add_library(velmor_test_pch OBJECT ${velmor_pch_source})
target_compile_options(velmor_test_pch PRIVATE ${VELMOR_TEST_COMPILE_OPTIONS})
target_link_libraries(velmor_test_pch PRIVATE GTest::gtest)
target_precompile_headers(velmor_test_pch PRIVATE ${VELMOR_TEST_PCH_HEADERS})

# Test programs of windows.
add_library(velmor_qt_test_pch OBJECT ${velmor_pch_source})
target_compile_options(velmor_qt_test_pch PRIVATE ${VELMOR_TEST_COMPILE_OPTIONS})
target_link_libraries(velmor_qt_test_pch PRIVATE GTest::gtest Qt6::Widgets)
target_precompile_headers(velmor_qt_test_pch PRIVATE ${VELMOR_TEST_PCH_HEADERS} ${VELMOR_QT_PCH_HEADERS})

# Libraries and programs of windows.
add_library(velmor_qt_pch OBJECT ${velmor_pch_source})
target_link_libraries(velmor_qt_pch PRIVATE Qt6::Widgets)
target_precompile_headers(velmor_qt_pch PRIVATE ${VELMOR_QT_PCH_HEADERS})

# Whether <target> links Qt's widgets, directly or through the libraries it links.
function(velmor_links_qt_widgets target result)
    velmor_link_closure(${target} closure)
    if("Qt6::Widgets" IN_LIST closure)
        set(${result} TRUE PARENT_SCOPE)
    else()
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()

# velmor_precompile_test_headers(<target>)
# The test program <target> reuses the precompiled test headers that fit it. What it links is known only once every
# target is defined, so the choice waits for the end of the configuration.
function(velmor_precompile_test_headers target)
    set_property(TARGET ${target} PROPERTY VELMOR_TEST_PROGRAM TRUE)
    target_compile_options(${target} PRIVATE ${VELMOR_TEST_COMPILE_OPTIONS})
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \"${PROJECT_SOURCE_DIR}\"
        CALL velmor_reuse_test_headers ${target})")
endfunction()

function(velmor_reuse_test_headers target)
    velmor_links_qt_widgets(${target} qt)
    if(qt)
        target_precompile_headers(${target} REUSE_FROM velmor_qt_test_pch)
    else()
        target_precompile_headers(${target} REUSE_FROM velmor_test_pch)
    endif()
endfunction()

# Every library and program of the tree that links Qt's widgets, is no test program and has no precompiled headers
# of its own reuses the precompiled Qt headers.
# Called once at the end of the top-level list file, when every target is defined.
function(velmor_precompile_qt_headers)
    set(directories ${PROJECT_SOURCE_DIR})
    while(directories)
        list(POP_FRONT directories directory)
        get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
        list(APPEND directories ${subdirectories})
        get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            get_target_property(test ${target} VELMOR_TEST_PROGRAM)
            get_target_property(own ${target} PRECOMPILE_HEADERS)
            if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$" OR test OR own)
                continue()
            endif()
            velmor_links_qt_widgets(${target} qt)
            if(qt)
                target_precompile_headers(${target} REUSE_FROM velmor_qt_pch)
            endif()
        endforeach()
    endwhile()
endfunction()
