#pragma once

#include "kestal/dsp/stereo.h"

#include <array>

namespace kestal {

// Elliptic half-band designs, as the coefficients of first-order allpasses that take turns between two
// paths. Behind a 48 kHz host both pass 18 kHz and hold its images more than 75 dB down.

/// For the step between the host's rate and twice that. There and back takes 1.9 host samples.
inline constexpr std::array steepHalfBand{0.06883322519472129, 0.2522195602950695, 0.5059969579894821,
                                          0.8133946666070344};

/// For the steps above, where the images lie far from the band. Adds 0.5 host samples at 4x, 0.3 at 8x.
inline constexpr std::array gentleHalfBand{0.12214822912857985, 0.5580898674440868};

/// A half-band low-pass in polyphase form: two allpass paths that both run at the lower rate.
template <const auto& coefficients>
class HalfBand {
public:
    /// Writes two frames of `output` for each of `input`, which may be the second half of `output`.
    void interpolate(std::span<const StereoFrame> input, std::span<StereoFrame> output) {
        for (std::size_t i = 0; i < input.size(); ++i) {
            const auto [first, second] = nextPair({input[i], input[i]});
            output[2 * i] = first;
            output[2 * i + 1] = second;
        }
    }

    /// Halves the rate in place, and returns the half of `io` that holds the result.
    std::span<StereoFrame> decimate(std::span<StereoFrame> io) {
        const auto output = io.first(io.size() / 2);
        for (std::size_t i = 0; i < output.size(); ++i) {
            const auto [first, second] = nextPair({io[2 * i + 1], io[2 * i]});
            output[i] = (first + second) * 0.5;
        }
        return output;
    }

private:
    using Pair = std::array<StereoFrame, 2>;

    Pair nextPair(Pair paths) {
#pragma GCC unroll 4
        for (std::size_t i = 0; i < coefficients.size(); ++i) {
            const StereoFrame x = paths[i % 2];
            auto& [lastIn, lastOut] = sections_[i];
            paths[i % 2] = lastOut = (x - lastOut) * coefficients[i] + lastIn;
            lastIn = x;
        }
        return paths;
    }

    std::array<Pair, coefficients.size()> sections_{};
};

} // namespace kestal
