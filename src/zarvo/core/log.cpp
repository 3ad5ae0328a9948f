/*
 * Formats debug text in a stack buffer for the platform's writer, and ends the process on fatal
 * errors.
 */
#include "zarvo/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace zarvo {

void debugLogf(const char* format, ...) {
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized): it was started on the line above
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    writeDiagnostic(text);
}

void fatalError(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s(%d): %s\n", file, line, what);
    // Unlike exit, this runs no exit handlers or static destructors.
    std::abort();
}

} // namespace zarvo
