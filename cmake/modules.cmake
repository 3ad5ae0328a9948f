# The few verbs that every folder's CMakeLists.txt is written in.

# Adds every child folder that has a CMakeLists.txt.
function(add_child_folders)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# add_module(name SOURCES files... [USES libraries...])
# One folder of src/ as a static library. USES names all that its files may include.
function(add_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;USES" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE -fno-exceptions)
    target_link_libraries(${name} PUBLIC ${ARG_USES})
endfunction()

# What the tsan preset builds: the tests that run more than one thread.
add_custom_target(threaded_tests)

# add_module_test(name SOURCES files... [USES libraries...] [THREADS])
# One GoogleTest program. THREADS also runs it under the thread sanitizer.
function(add_module_test name)
    cmake_parse_arguments(ARG "THREADS" "" "SOURCES;USES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_USES} GTest::gtest_main)
    if(ARG_THREADS)
        add_dependencies(threaded_tests ${name})
        set(labels LABELS threads)
    endif()
    gtest_discover_tests(${name} TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         NO_PRETTY_VALUES PROPERTIES ${labels})
endfunction()

# What scripts/bench builds.
add_custom_target(benchmarks)

# add_benchmark(name SOURCES files... [USES libraries...])
# One benchmark program in build/<preset>/benchmarks, where scripts/bench finds it.
function(add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;USES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_USES} benchmark::benchmark_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/benchmarks)
    add_dependencies(benchmarks ${name})
endfunction()

# What the fuzz preset builds.
add_custom_target(fuzzers)

# add_fuzzer(name CORPUS folder SOURCES files... [USES libraries...])
# One libFuzzer program, in the fuzz preset only. `scripts/test fuzz` runs each for ten minutes, starting
# from the files in CORPUS; new inputs and findings go to the build folder.
function(add_fuzzer name)
    if(NOT TARSIN_SANITIZERS MATCHES fuzzer)
        return()
    endif()
    cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;USES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_USES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers ${name})

    set(grown ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
    file(MAKE_DIRECTORY ${grown})
    cmake_path(ABSOLUTE_PATH ARG_CORPUS)
    add_test(NAME ${name} COMMAND ${name} -max_total_time=600 -timeout=20 ${grown} ${ARG_CORPUS})
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 900)
endfunction()
