/*
 * Splits each sample into a smoothed part and a remainder, and divides the remainder by a
 * reduction driven by how sharply the signal bends. Two followers alternate, so each state is
 * picked up again two samples later.
 */
#include "tarsin/engine/deess.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tarsin {
namespace {

constexpr double tunedRate = 44100;
constexpr double tunedIntensity = 8192 * 0.018046378835968, tunedSmoothing = 0.5476;
constexpr double slopeScale = 1 / 1.3;
constexpr double deepestReduction = 75.50922276654337; // 37.56 dB
constexpr double attackBase = 9, attackPerHarshness = 857, recovery = 0.01;

} // namespace

void Deess::initialize(double sampleRate) {
    *this = {};
    intensity_ = tunedIntensity / (sampleRate / tunedRate);
    smoothing_ = tunedSmoothing / (sampleRate / tunedRate);
}

// At a mix of 0 the samples stay as they are, but the followers keep up, so the mix can rise at
// any time.
void Deess::nextBuffer(std::span<double> io, double mix) {
    Deess local = *this; // stays in registers
    for (double& x : io)
        x += (local.nextSample(x) - x) * mix;
    *this = local;
}

inline double Deess::nextSample(double x) {
    // Outside [0, 1], as with hot signals or low rates, the smoother would diverge.
    const double speed = std::clamp((1 - std::abs(x)) * smoothing_, 0.0, 1.0);
    const double smoothed = speed * x + (1 - speed) * current_.smoothed;
    const double reduction = nextReduction(current_.reduction, harshnessOf(x));
    current_ = std::exchange(other_, {smoothed, reduction});
    return (x - smoothed) / reduction + smoothed;
}

// Advances the history, so call it exactly once per sample. A straight ramp gives 0; doubling the
// amplitude gives 16 times as much.
inline double Deess::harshnessOf(double x) {
    const double slope = x - x1_, lastSlope = x1_ - x2_;
    x2_ = std::exchange(x1_, x);
    const double bend = slope * slopeScale * (slope - lastSlope);
    return bend * slopeScale * bend;
}

inline double Deess::nextReduction(double reduction, double harshness) const {
    // A step from 0 to 0.5 at 44.1 kHz has a harshness of 0.028: wanted hits its limit of 147.8,
    // inertia is 33.4, and the reduction goes from 1 to 5.3. When nothing is wanted, the excess
    // over 1 shrinks by about 1 % per turn.
    const double wanted = std::min(intensity_, intensity_ * intensity_ * harshness + 1);
    const double inertia = attackPerHarshness * harshness + attackBase;
    const double attacked = (wanted + reduction * inertia) / (inertia + 1);
    const double recovered = (reduction - 1) * (wanted / (wanted + recovery)) + 1;
    return std::min(deepestReduction, wanted > reduction ? attacked : recovered);
}

} // namespace tarsin
