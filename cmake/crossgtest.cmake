# GoogleTest for a cross build: the build machine's libraries are for the wrong system, so it is compiled
# from the sources that libgtest-dev ships. Defines GTest::gtest_main as find_package would.

find_path(GTEST_SOURCES googletest/CMakeLists.txt PATHS /usr/src/googletest /usr/local/src/googletest
          NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT GTEST_SOURCES)
    return()
endif()

set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SOURCES} googletest EXCLUDE_FROM_ALL SYSTEM)
set_target_properties(gtest gtest_main PROPERTIES COMPILE_OPTIONS "-w") # in place of our own
set(GTest_FOUND TRUE)
