#pragma once

#include "kestal/dsp/iir.h"

namespace kestal {

/// Turns a gain given once per block into a smooth curve: a Bessel low-pass at 30 Hz.
class GainSmoother {
public:
    /// The first block of a smoother's life starts at its target. After any later `initialize` the curve
    /// rises from 0, which fades in whatever was restarted with it.
    void initialize(float sampleRate);

    void nextBuffer(double target, std::span<double> output);

private:
    bool hasArrivedAt(double target) const;
    void restAt(double value) { filter_.states[0] = {value, value, value, value}; }

    IIRFilter<2> filter_;
    bool primed_ = false;
};

} // namespace kestal
