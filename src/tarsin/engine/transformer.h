#pragma once

#include "zarvo/dsp/iir.h"

namespace tarsin {

/// The saturation behind Drive. Like an iron core it leaves the middle of the spectrum alone, and bends
/// the extremes that a very wide band-pass takes away.
class Transformer {
public:
    void initialize(float sampleRate);

    /// In place. All three run from 0 to 1; a `bias` away from 0.5 adds even harmonics.
    void nextBuffer(std::span<double> io, float drive, float bias, float mix);

private:
    zarvo::BiquadCoeffs bandPass_;
    zarvo::BiquadDelay state_;
};

} // namespace tarsin
