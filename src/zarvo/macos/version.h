#pragma once

#include <cstdint>

namespace zarvo::macos {

struct MacOSVersion {
    std::int32_t major = 0, minor = 0;

    friend bool operator==(MacOSVersion, MacOSVersion) = default;
};

/// The version of macOS, from the release of its kernel. Whatever cannot be read, or is newer than this
/// code knows, reads as 100.0: newer than any version that needs special care.
MacOSVersion getMacOSVersion();

/// The macOS version of a kernel release such as "20.6.0".
MacOSVersion macOSVersionOfRelease(const char* release);

} // namespace zarvo::macos
