#pragma once

// The system's named settings on macOS. Elsewhere the macOS code is only ever built to be tested, and the
// test links an answer of its own under the same name.

#include <cstddef>

#if defined(__APPLE__)
#include <sys/sysctl.h>
#else
extern "C" int sysctlbyname(const char* name, void* value, std::size_t* valueSize, void* newValue,
                            std::size_t newSize);
#endif
