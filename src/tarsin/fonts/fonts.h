#pragma once

// The editor's two weights of Manrope as TrueType files, for `zarvo::Font`.

#include <cstdint>
#include <span>

namespace tarsin::fonts {

std::span<const std::uint8_t> regular();
std::span<const std::uint8_t> extraBold();

} // namespace tarsin::fonts
