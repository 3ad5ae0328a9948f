#pragma once

#include <array>

namespace tarsin {

/// The tank's damping bands, an octave each, centred on 125 Hz to 16 kHz.
inline constexpr int numBands = 8;

/// An amplitude factor for each band, from the lowest up.
using BandGains = std::array<float, numBands>;

} // namespace tarsin
