#pragma once

#include "kestal/dsp/interpbiquad.h"

#include <array>

namespace tarsin {

/// Clips at full scale and truncates to `bits`, which may be a fraction. Above 21.5 bits it does nothing.
void processBitDepth(std::span<kestal::StereoFrame> io, double bits);

/// The sound of an early digital unit: few bits, and the steep low-pass that went with a low sample rate.
/// No samples are dropped, so nothing aliases.
class Bitcrusher {
public:
    void initialize(float sampleRate);

    /// The low-pass glides to half of `reducedRate`, or out of the way from 44.1 kHz up.
    void configure(double reducedRate, double bits, bool bitsOn);

    void nextBuffer(std::span<kestal::StereoFrame> io);

private:
    static constexpr int numSections = 3;

    double sampleRate_ = 0, bits_ = 0;
    bool bitsOn_ = false;
    std::array<zarvo::BiquadCoeffs, numSections> targets_;
    std::array<kestal::InterpolatedBiquad, numSections> sections_;
};

} // namespace tarsin
