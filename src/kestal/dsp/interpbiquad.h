#pragma once

#include "kestal/dsp/stereo.h"

namespace kestal {

/// A stereo biquad whose coefficients glide to their target, so that a change of design makes no click.
class InterpolatedBiquad {
public:
    /// Clears the filter. The next block starts at its target.
    void initialize(float sampleRate);

    void nextBuffer(std::span<StereoFrame> io, const zarvo::BiquadCoeffs& target);

private:
    StereoBiquadDelay state_;
    zarvo::BiquadCoeffs coeffs_;
    double glide_ = 0;
    bool initialized_ = false;
};

} // namespace kestal
