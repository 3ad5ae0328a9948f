/*
 * Writes the text to standard output; puts adds the line end.
 */
#include "zarvo/core/log.h"

#include <cstdio>

namespace zarvo {

void writeDiagnostic(const char* text) {
    std::puts(text);
}

} // namespace zarvo
