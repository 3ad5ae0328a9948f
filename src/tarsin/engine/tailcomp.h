#pragma once

#include "tarsin/engine/compression.h"
#include "tarsin/engine/fader.h"

#include <span>

namespace tarsin {

/// Keeps the tank from building up when its loop gain is high: four feedback compressors as lanes, each
/// with an instant attack and a two-speed release.
class TailComp {
public:
    using Lanes = zarvo::f64x4;

    void initialize(float sampleRate);

    /// Compresses `io` in place. `amount` glides from 0 (untouched) to 1; once faded out, the compressors
    /// rest and forget what they have heard.
    void nextBuffer(std::span<Lanes> io, const Lanes& threshold, double amount);

private:
    void reset();
    Lanes gain() const;
    Lanes nextGain(Lanes magnitude, Lanes perThreshold);

    Lanes gainFast_{}, gainSlow_{}, envelope_{};
    CompressionCurve curve_;
    double envelopeSpeed_ = 0, fastRelease_ = 0, slowRelease_ = 0;
    Fader amount_;
};

} // namespace tarsin
