# Cross-compiles for 64-bit Windows with MinGW-w64. The posix flavour of the compiler, because the
# win32 one has no std::thread; zlib is the one built for MinGW.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# A plug-in brings everything but Windows itself: zlib from its archive, never through zlib1.dll.
set(ZLIB_USE_STATIC_LIBS ON)

# Programs carry their C++ run time, so that they start under Wine with no DLLs copied beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
