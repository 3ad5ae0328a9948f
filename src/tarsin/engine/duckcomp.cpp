/*
 * Ducks the reverb by a gain that is worked out sample by sample from the middle of the side
 * chain. Envelope and gain feed each other, so each sample takes several small passes over both,
 * and both carry over to the next.
 */
#include "tarsin/engine/duckcomp.h"

#include "tarsin/engine/compression.h"

#include <algorithm>

namespace tarsin {
namespace {

// The envelope hears the side chain through the gain, so each sample solves a feedback loop.
constexpr int solverPasses = 8;

constexpr double attackSeconds = 0.00164268, releaseSeconds = 0.679042;
constexpr float thresholdBelowSettingDb = 7.26f;

} // namespace

void DuckComp::initialize(float sampleRate) {
    // The envelope and the gain move once per pass, not once per sample, so their rate is that
    // many times higher.
    attack_ = zarvo::smoothingCoefficient(attackSeconds, solverPasses * sampleRate);
    release_ = zarvo::smoothingCoefficient(releaseSeconds, solverPasses * sampleRate);
    fader_.setSampleRate(sampleRate);
    reset();
}

void DuckComp::reset() {
    gain_ = 1;
    envelope_ = 0;
    fader_.clear();
}

void DuckComp::nextBuffer(std::span<kestal::StereoFrame> io, std::span<const kestal::StereoFrame> sideChain,
                          std::span<double> gains, float duckDb, double wet) {
    if (fader_.isIdle(wet)) {
        reset();
        std::ranges::fill(gains, 1);
        return;
    }

    // A setting of -20 dB puts the threshold at -27.26 dB, a level of 0.043, so levels are
    // multiplied by about 23.
    const double perThreshold = 1.0 / zarvo::dbToGain(duckDb - thresholdBelowSettingDb);
    for (std::size_t i = 0; i < io.size(); ++i) {
        gains[i] = fader_.nextMix(wet, nextGain(std::abs(kestal::midOf(sideChain[i])), perThreshold), 1);
        io[i] *= gains[i];
    }
}

inline double DuckComp::nextGain(double magnitude, double perThreshold) {
    for (int pass = 0; pass < solverPasses; ++pass) {
        const double level = zarvo::glide(envelope_, gain_ * magnitude, attack_) * perThreshold;
        // The gain can only drop here, and does so at once. The release then pulls it back towards
        // 1 in the same pass.
        if (asksForLessThan(level, gain_))
            gain_ = compressionGain(level);
        zarvo::glide(gain_, 1, release_);
    }
    return gain_;
}

} // namespace tarsin
