/*
 * Reduces the word length of a stereo signal and then band-limits it with three low-pass sections
 * in series. Configuring only stores the targets; the sections take them up as blocks are
 * processed, so settings can change between blocks.
 */
#include "tarsin/engine/bitcrusher.h"

#include <algorithm>

namespace tarsin {
namespace {

using kestal::StereoFrame;

constexpr double transparentBits = 21.5, transparentRate = 44100;

// Of a sixth-order Butterworth low-pass.
constexpr std::array sectionQ{1.035276180410083 / 2, 1.4142135623730951 / 2, 3.8637033051562732 / 2};

} // namespace

void processBitDepth(std::span<StereoFrame> io, double bits) {
    if (bits > transparentBits)
        return;
    // At 8 bits there are 128 steps to full scale: 0.3 becomes 38.4, is cut to 38 and returns as
    // 0.296875.
    const double steps = std::exp2(bits - 1), stepSize = 1 / steps;
    for (StereoFrame& frame : io) {
        const auto code = zarvo::convertLanes<zarvo::i32x2>(zarvo::clampLanes(frame, -1, 1) * steps);
        frame = zarvo::convertLanes<StereoFrame>(code) * stepSize;
    }
}

void Bitcrusher::initialize(float sampleRate) {
    sampleRate_ = sampleRate;
    for (auto& section : sections_)
        section.initialize(sampleRate);
}

void Bitcrusher::configure(double reducedRate, double bits, bool bitsOn) {
    bits_ = bits;
    bitsOn_ = bitsOn;
    // A section whose target is not replaced below keeps default coefficients, both at high rates
    // and when its design is unstable.
    targets_ = {};
    if (reducedRate >= std::min(transparentRate, sampleRate_))
        return;
    for (int i = 0; i < numSections; ++i) {
        const auto design =
            generateBiquad(zarvo::BiquadType::lowPass, reducedRate / 2, sampleRate_, 0, sectionQ[i]);
        // Within a few hertz of the Nyquist frequency, rounding can push a pole out of the unit circle.
        if (design.isStable())
            targets_[i] = design;
    }
}

void Bitcrusher::nextBuffer(std::span<StereoFrame> io) {
    // Quantizing comes first, so the low-pass also filters the noise it makes.
    if (bitsOn_)
        processBitDepth(io, bits_);
    for (int i = 0; i < numSections; ++i)
        sections_[i].nextBuffer(io, targets_[i]);
}

} // namespace tarsin
