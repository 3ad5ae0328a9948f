/*
 * Reads the kernel's release string and maps its major number to a macOS version through a table.
 */
#include "zarvo/macos/version.h"

#include "zarvo/core/sysctl.h"

#include <array>
#include <cstdio>

namespace zarvo::macos {
namespace {

constexpr MacOSVersion unknownVersion{100, 0};

// The macOS versions of the kernel's major releases from 12 on; all before 12 read as 10.7.
constexpr int firstListedRelease = 12;
constexpr std::array<MacOSVersion, 10> versionOfRelease{
    {{10, 8}, {10, 9}, {10, 10}, {10, 11}, {10, 12}, {10, 13}, {10, 14}, {10, 15}, {11, 0}, {12, 0}}};

} // namespace

MacOSVersion macOSVersionOfRelease(const char* release) {
    int major = 0, minor = 0, patch = 0;
    // All three numbers must be there: "20.6" reads as unknown.
    if (std::sscanf(release, "%d.%d.%d", &major, &minor, &patch) != 3)
        return unknownVersion;
    // "20.6.0" gives 20 - 12 = 8, the entry for 11.0; "22.1.0" gives 10, just past the table.
    const int listed = major - firstListedRelease;
    if (listed >= int(versionOfRelease.size()))
        return unknownVersion;
    return listed < 0 ? MacOSVersion{10, 7} : versionOfRelease[std::size_t(listed)];
}

MacOSVersion getMacOSVersion() {
    char release[256]{};
    // The byte held back stays zero, so the string is terminated however much is written.
    std::size_t size = sizeof release - 1;
    if (sysctlbyname("kern.osrelease", release, &size, nullptr, 0) != 0)
        return unknownVersion;
    return macOSVersionOfRelease(release);
}

} // namespace zarvo::macos
