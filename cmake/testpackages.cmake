# The tests and the benchmarks use packages that the plug-in and the developer's host never need. A machine
# may have any subset of them (`scripts/setup test` installs them all); without one, the targets that need it
# are left out and the configure says so in one line, so that building the plug-in never depends on them.

# Sets TARSIN_TEST_PACKAGES_MISSING to the Debian names of what the tests need and this machine lacks.
function(find_test_packages)
    set(missing)
    find_package(GTest CONFIG QUIET)
    if(NOT GTest_FOUND AND CMAKE_CROSSCOMPILING)
        include(crossgtest)
    endif()
    if(NOT GTest_FOUND)
        list(APPEND missing libgtest-dev)
    endif()
    if(NOT CMAKE_CROSSCOMPILING)
        find_package(nlohmann_json 3 CONFIG QUIET)
        if(NOT nlohmann_json_FOUND)
            list(APPEND missing nlohmann-json3-dev)
        endif()
    endif()
    set(TARSIN_TEST_PACKAGES_MISSING ${missing} PARENT_SCOPE)
endfunction()

# Sets TARSIN_BENCH_PACKAGES_MISSING likewise for the benchmarks, which also run the tests' host support.
function(find_bench_packages)
    set(missing)
    find_package(benchmark CONFIG QUIET)
    if(NOT benchmark_FOUND)
        list(APPEND missing libbenchmark-dev)
    endif()
    if(NOT CMAKE_CROSSCOMPILING)
        find_package(X11 QUIET)
        if(NOT X11_Xtst_FOUND)
            list(APPEND missing libxtst-dev)
        endif()
    endif()
    set(TARSIN_BENCH_PACKAGES_MISSING ${missing} PARENT_SCOPE)
endfunction()

function(report_left_out what missing)
    list(JOIN missing ", " names)
    message(STATUS "Building without ${what}, for want of ${names} (scripts/setup test installs them)")
endfunction()
