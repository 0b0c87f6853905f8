# Build helpers shared by every directory.

# Tests never touch the user's own registry and data folder.
set(VELMOR_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)

# velmor_add_test(<target> SOURCES <files...> LIBS <libraries...>)
# A GoogleTest program whose cases are registered with CTest one by one.
function(velmor_add_test target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
        PROPERTIES ENVIRONMENT "VELMOR_HOME=${VELMOR_TEST_HOME};VELMOR_BIN=${CMAKE_BINARY_DIR}/bin")
endfunction()

# velmor_add_com_module(<target> SOURCES <files...> LIBS <libraries...>)
# A COM in-process server: a shared module without the "lib" prefix, registered into
# the user's registry once built, so the programs in bin/ find it with no further step.
function(velmor_add_com_module target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${target} MODULE ${ARG_SOURCES})
    set_target_properties(${target} PROPERTIES PREFIX "")
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND $<TARGET_FILE:velmorreg> $<TARGET_FILE:${target}>
        COMMENT "Registering ${target}")
    add_dependencies(${target} velmorreg)
endfunction()
