#pragma once

// How much of each band survives each of the tank's four lines, and what follows from that.

#include "tarsin/engine/bands.h"

namespace tarsin {

inline constexpr int numLines = 4;

/// At a size of 1.
inline constexpr std::array<float, numLines> DELAY_LENGTH_SECS{0.14962535f, 0.1249958f, 0.14169551f,
                                                               0.10628003f};
inline constexpr float loopLength = 0.5225967f;

struct Damping {
    std::array<BandGains, numLines> lineGains{};
    /// Lower where a line amplifies, so that its compressor starts sooner.
    std::array<double, numLines> compressorThresholds{};
    std::array<bool, numBands> resonanceFlags{}; ///< The band grows on its way round the loop.
    float decayEstimate = 0;                     ///< Infinite when a band does not decay.
};

/// `decay` and `size` are 1 at 100 %.
Damping computeDamping(const BandGains& bandGains, float decay, float size);

} // namespace tarsin
