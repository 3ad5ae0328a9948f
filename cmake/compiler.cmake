# Language level, warnings and code generation, the same for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_SANITIZE "-O1 -g1 -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS")

add_compile_options(
    -Wall -Wextra -Wshadow -Werror
    -Wno-psabi # wide lane types are only ever passed between inlined functions
    -ffp-contract=off # a fused multiply-add would make the sound depend on the processor
    -fno-math-errno
    -ffunction-sections -fdata-sections
    -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)

# A "unique" symbol pins a library in memory for good, and hosts unload plug-ins.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT WIN32)
    add_compile_options(-fno-gnu-unique)
endif()

# GCC spills AVX registers with aligned moves, but cannot align the Windows stack for them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND WIN32)
    add_compile_options(-Wa,-muse-unaligned-vector-move)
endif()

if(TARSIN_SANITIZERS)
    add_compile_options(-fsanitize=${TARSIN_SANITIZERS} -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${TARSIN_SANITIZERS})
    # The dynamic type check would stop at the first call into a host's object, which is never of our own
    # types, so an outside host could not load the sanitized bundle.
    if(TARSIN_SANITIZERS MATCHES undefined)
        add_compile_options(-fno-sanitize=vptr)
    endif()
endif()

find_package(Threads REQUIRED)
