#pragma once

#include "kestal/dsp/halfband.h"

#include <algorithm>

namespace kestal {

/// Each doubles the rate, up to the factor in its name.
using IIRUpsampler2x = HalfBand<steepHalfBand>;
using IIRUpsampler4x = HalfBand<gentleHalfBand>;
using IIRUpsampler8x = HalfBand<gentleHalfBand>;

/// Raises the rate by 1, 2, 4 or 8. Assign `{}` to clear it before changing the factor.
class IIRUpsamplerNx {
public:
    /// The factor is the ratio of the two lengths.
    void nextBuffer(std::span<const StereoFrame> input, std::span<StereoFrame> output) {
        // The signal grows from the end of the output towards its start.
        std::size_t frames = input.size();
        std::ranges::copy(input, output.last(frames).begin());
        const auto doubleWith = [&](auto& stage) {
            if (frames == output.size())
                return;
            stage.interpolate(output.last(frames), output.last(2 * frames));
            frames *= 2;
        };
        doubleWith(to2x_);
        doubleWith(to4x_);
        doubleWith(to8x_);
    }

private:
    IIRUpsampler2x to2x_;
    IIRUpsampler4x to4x_;
    IIRUpsampler8x to8x_;
};

} // namespace kestal
