#pragma once

#include <array>
#include <cstdint>

namespace textmode {

/// Fixed noise, 0..254 around 127: a 16 x 16 pattern for the glow, a row of 256 for the CRT's chroma.
extern const std::array<std::uint8_t, 256> NOISE_16x16;

} // namespace textmode
