#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zarvo {

/// A random version-4 identifier: unique enough to name a window class, and no secret. Any thread.
std::array<std::uint8_t, 16> generateRandomUUID();

/// `prefix`, then the 36 characters of a new identifier.
std::string generateNullTerminatedRandomUUID(std::string_view prefix);

} // namespace zarvo
