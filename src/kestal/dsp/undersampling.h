#pragma once

#include "kestal/dsp/halfband.h"

namespace kestal {

/// Each halves the rate, down from the factor in its name.
using IIRDownsampler2x = HalfBand<steepHalfBand>;
using IIRDownsampler4x = HalfBand<gentleHalfBand>;
using IIRDownsampler8x = HalfBand<gentleHalfBand>;

/// Undoes `IIRUpsamplerNx`. Assign `{}` to clear it before changing the factor.
class IIRDownsamplerNx {
public:
    /// What the way up and down takes: exactly at factor 1, and to within a sample at the others.
    static constexpr int latencySamples = 2;

    /// Lowers the rate in place, and returns the start of `io` that holds the result.
    std::span<StereoFrame> nextBuffer(std::span<StereoFrame> io, int factor) {
        if (factor >= 8)
            io = from8x_.decimate(io);
        if (factor >= 4)
            io = from4x_.decimate(io);
        if (factor >= 2)
            return from2x_.decimate(io);

        for (StereoFrame& frame : io)
            frame = std::exchange(older_, std::exchange(newer_, frame));
        return io;
    }

private:
    IIRDownsampler2x from2x_;
    IIRDownsampler4x from4x_;
    IIRDownsampler8x from8x_;
    StereoFrame older_{}, newer_{};
};

} // namespace kestal
