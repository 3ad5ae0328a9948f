/*
 * Ends the process on a nonzero pthread result, reporting the caller's file and line.
 */
#pragma once

#include "zarvo/core/log.h"

namespace zarvo {

inline void checkPthread(int result, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    if (result != 0)
        fatalError("a thread call failed", file, line);
}

} // namespace zarvo
