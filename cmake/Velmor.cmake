# Build helpers shared by every directory.

# Modules must not share their objects with the program through unique symbols, or they could never be unloaded;
# only GCC makes such symbols (and knows the option).
set(VELMOR_NO_GNU_UNIQUE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)

# Tests never touch the user's own registry and data folder.
set(VELMOR_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)

# velmor_add_test(<target> SOURCES <files...> LIBS <libraries...>)
# A GoogleTest program whose cases are registered with CTest one by one, each run in a process of its own. The tests
# of one library share a program, so that the build compiles and links the test framework once for them all rather
# than once a test file; a test stays in a program of its own where it needs a different program (one that exports
# its symbols, another RPATH, another folder).
function(velmor_add_test target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    # The default data folder, for the tests that give a home of their own the attribute databases.
    target_compile_definitions(${target} PRIVATE VELMOR_DATA_FOLDER="${CMAKE_BINARY_DIR}/data/Tamoplex")
    velmor_precompile_test_headers(${target})
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        PROPERTIES
            ENVIRONMENT "VELMOR_HOME=${VELMOR_TEST_HOME}"
            ENVIRONMENT_MODIFICATION "VELMOR_BIN=set:${CMAKE_BINARY_DIR}/bin")
endfunction()

# velmor_unity_exclude(<files...>)
# Sources compiled on their own rather than in a unit with others: generated code whose macros would leak into the
# files after it, a file whose file-local names (or using-declarations) would clash with another file's.
function(velmor_unity_exclude)
    set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# velmor_hide_symbols(<target>)
# A library of the translator, linked into modules and programs: its symbols stay inside whatever links it. Calls
# between its functions are then direct and may be inlined, where a symbol a module shows could be taken over by
# another module's definition, so that every call to it goes through the module's procedure table.
function(velmor_hide_symbols target)
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# velmor_optimize_for_speed(<target>)
# A library of the translator's hot paths, compiled with the optimizations of -O3 (more inlining, loops unrolled
# and vectorized) in every build but a debug one and CI's, which only runs the tests.
function(velmor_optimize_for_speed target)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug,CI>>:-O3>)
endfunction()

# velmor_add_com_module(<target> [NO_REGISTER] SOURCES <files...> LIBS <libraries...>)
# A COM in-process server: a shared module without the "lib" prefix, registered into
# the user's registry once built, so the programs in bin/ find it with no further step
# (NO_REGISTER: a module that its tests register themselves).
# Only the four exports are visible: whatever else the module defines stays its own even
# where the COM library defines the same (its lock count, its class objects). Without
# unique symbols the module can be unloaded again once it is unused.
function(velmor_add_com_module target)
    cmake_parse_arguments(ARG "NO_REGISTER" "" "SOURCES;LIBS" ${ARGN})
    add_library(${target} MODULE ${ARG_SOURCES})
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    target_compile_options(${target} PRIVATE ${VELMOR_NO_GNU_UNIQUE})
    target_link_libraries(${target} PRIVATE platform_com ${ARG_LIBS})
    if(NOT ARG_NO_REGISTER)
        set_property(GLOBAL APPEND PROPERTY VELMOR_REGISTERED_MODULES $<TARGET_FILE:${target}>)
        # An installation registers the same modules on a first start (cmake/Install.cmake).
        set_property(GLOBAL APPEND PROPERTY VELMOR_INSTALLED_MODULES ${target})
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND $<TARGET_FILE:velmorreg> $<TARGET_FILE:${target}>
            COMMENT "Registering ${target}")
        add_dependencies(${target} velmorreg)
    endif()
endfunction()

# Lists, one path a line in registered-modules.txt of the build folder, every module the build registers, so that a
# fresh home can be given the same registrations (velmorreg $(cat build/registered-modules.txt)). Called once at
# the end of the top-level list file, when every module is known.
function(velmor_write_registered_modules)
    get_property(modules GLOBAL PROPERTY VELMOR_REGISTERED_MODULES)
    list(JOIN modules "\n" lines)
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/registered-modules.txt CONTENT "${lines}\n")
endfunction()

# The fuzzers built, with their corpora (see velmor_add_fuzzer).
function(velmor_write_fuzzers)
    get_property(fuzzers GLOBAL PROPERTY VELMOR_FUZZERS)
    list(JOIN fuzzers "\n" lines)
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz/targets.txt CONTENT "${lines}\n")
endfunction()

# velmor_add_fuzzer(<name> SOURCES <files...> LIBS <libraries...> CORPUS <folder>)
# With VELMOR_FUZZ, the libFuzzer program <name>_fuzzer over the entry (LLVMFuzzerTestOneInput) among SOURCES, to run
# as `<name>_fuzzer <corpus copy> <corpus folder>`; the target velmor_fuzzers builds them all, and each is listed with
# its corpus in fuzz/targets.txt of the build folder, one "<program> <corpus folder>" a line, for scripts/fuzz.
function(velmor_add_fuzzer name)
    cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
    if(VELMOR_FUZZ)
        add_executable(${name}_fuzzer ${ARG_SOURCES})
        target_link_libraries(${name}_fuzzer PRIVATE ${ARG_LIBS})
        target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
        set_target_properties(${name}_fuzzer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
        set_property(GLOBAL APPEND PROPERTY VELMOR_FUZZERS "${name}_fuzzer ${ARG_CORPUS}")
        if(NOT TARGET velmor_fuzzers)
            add_custom_target(velmor_fuzzers)
        endif()
        add_dependencies(velmor_fuzzers ${name}_fuzzer)
    endif()
endfunction()

# velmor_add_fuzz(<name> SOURCES <files...> LIBS <libraries...> CORPUS <folder>)
# A fuzz target whose entry is among SOURCES. Every build replays the corpus folder (the seeds and the findings kept
# as regression inputs) as the test <name>_fuzz_replay_test; with VELMOR_FUZZ its fuzzer is built as well.
function(velmor_add_fuzz name)
    cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
    velmor_add_test(${name}_fuzz_replay_test SOURCES ${PROJECT_SOURCE_DIR}/testing/fuzz/FuzzReplayTest.cpp
        ${ARG_SOURCES} LIBS ${ARG_LIBS})
    target_compile_definitions(${name}_fuzz_replay_test PRIVATE FUZZ_CORPUS="${ARG_CORPUS}"
        FUZZ_SUITE=${name}_fuzz_replay)
    velmor_add_fuzzer(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS} CORPUS ${ARG_CORPUS})
endfunction()

# velmor_forbid_links(<target> <prefix>...)
# Fails the configuration while <target> links a library whose name starts with one of the prefixes, directly or
# through the libraries it links. What it links is read at the end of the configuration, once every target is
# defined.
function(velmor_forbid_links target)
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \"${PROJECT_SOURCE_DIR}\"
        CALL velmor_check_links ${target} ${ARGN})")
endfunction()

# velmor_check_links(<target> <prefix>...)
# The check of velmor_forbid_links: an error, which fails the configuration, naming the libraries with a prefix.
function(velmor_check_links target)
    if(NOT TARGET ${target})
        message(SEND_ERROR "velmor_forbid_links: no target ${target}")
        return()
    endif()
    velmor_link_closure(${target} closure)
    foreach(prefix IN LISTS ARGN)
        set(forbidden "")
        foreach(library IN LISTS closure)
            string(FIND "${library}" "${prefix}" at)
            if(at EQUAL 0)
                list(APPEND forbidden ${library})
            endif()
        endforeach()
        if(forbidden)
            list(JOIN forbidden ", " names)
            message(SEND_ERROR "${target} must link no ${prefix}* library, but links ${names}")
        endif()
    endforeach()
endfunction()

# velmor_link_closure(<target> <result>)
# Every library <target> links, directly or through the libraries it links. Imported libraries (Qt, GoogleTest...)
# are named but end the walk: they link nothing of ours.
function(velmor_link_closure target result)
    set(closure "")
    set(pending ${target})
    while(pending)
        list(POP_FRONT pending current)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" current "${current}")
        if(NOT TARGET "${current}" OR current IN_LIST closure)
            continue()
        endif()
        get_target_property(aliased ${current} ALIASED_TARGET)
        if(aliased)
            set(current ${aliased})
        endif()
        list(APPEND closure ${current})
        get_target_property(imported ${current} IMPORTED)
        if(imported)
            continue()
        endif()
        get_target_property(direct ${current} LINK_LIBRARIES)
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        foreach(library IN LISTS direct interface)
            if(library)
                list(APPEND pending ${library})
            endif()
        endforeach()
    endwhile()
    list(REMOVE_ITEM closure ${target})
    set(${result} ${closure} PARENT_SCOPE)
endfunction()
