/*
 * Turns the band gains, decay and size into four sets of line gains, then reads the compressor
 * thresholds, resonance flags and decay estimate off those. Size acts on the air's share and on
 * the estimate, not on the walls' share, whose loss per trip round the loop depends on decay
 * alone.
 */
#include "tarsin/engine/damping.h"

#include "tarsin/engine/absorption.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarsin {
namespace {

// The air that a line of mean length stands for, at a size of 1.
constexpr float metresPerLine = 217;
constexpr float temperatureCelsius = 14.2f, pressureKilopascals = 101.325f, humidityPercent = 0.7f;

constexpr float bandLossesPerLine = 7.935f; // at a decay of 1
constexpr float decayCurve = 0.2071125f;    // lets the air, too, give way to a long decay
constexpr float greatestLineGain = 1.5f;
constexpr double compressorThreshold = 0.082944;
constexpr double estimateNepers = 1.76;

BandGains lineGains(int line, const BandGains& bandGains, float decay, float size) {
    const float length = numLines * DELAY_LENGTH_SECS[line] / loopLength;
    const BandGains air = computeAirAbsorption(metresPerLine * size * length, temperatureCelsius,
                                               pressureKilopascals, humidityPercent);
    const float severity = std::pow(1 / decay, decayCurve);
    BandGains gains;
    for (int band = 0; band < numBands; ++band) {
        const float walls = std::pow(bandGains[band], length * bandLossesPerLine / decay);
        gains[band] = std::min(greatestLineGain, std::pow(walls * air[band], severity));
    }
    return gains;
}

float decaySeconds(float loopGain, float size) {
    // The logarithm is 0 or positive from here on, which would give no usable time. Below it, a
    // gain of 0.5 at a size of 1 gives 0.92 / 0.693 = 1.33 s.
    if (loopGain >= 1)
        return std::numeric_limits<float>::infinity();
    return float(-estimateNepers * loopLength * size / std::log(loopGain));
}

} // namespace

Damping computeDamping(const BandGains& bandGains, float decay, float size) {
    Damping damping;
    for (int line = 0; line < numLines; ++line) {
        damping.lineGains[line] = lineGains(line, bandGains, decay, size);
        const float boost = std::max(1.f, std::ranges::max(damping.lineGains[line]));
        damping.compressorThresholds[line] = compressorThreshold * (1 / boost);
    }
    for (int band = 0; band < numBands; ++band) {
        float loopGain = 1;
        for (const BandGains& gains : damping.lineGains)
            loopGain *= gains[band];
        // A gain of exactly 1 sets no flag, yet makes the estimate infinite, as one such band does
        // to the whole mean.
        damping.resonanceFlags[band] = loopGain > 1;
        damping.decayEstimate += decaySeconds(loopGain, size) / numBands;
    }
    return damping;
}

} // namespace tarsin
