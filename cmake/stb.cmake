# The stb single-file libraries as the interface target `stb`: #include <stb/stb_image.h>.
# They are reached through a folder that holds nothing else, because a cross compiler must not see
# the rest of the build machine's headers.

find_path(STB_FOLDER stb_image.h PATHS /usr/include /usr/local/include PATH_SUFFIXES stb
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/stb-include)
file(CREATE_LINK ${STB_FOLDER} ${PROJECT_BINARY_DIR}/stb-include/stb SYMBOLIC)

add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${PROJECT_BINARY_DIR}/stb-include)
