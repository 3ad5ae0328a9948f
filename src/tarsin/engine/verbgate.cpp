/*
 * Gates audio by its own level: each frame is multiplied by a gain that follows the envelopes of
 * its mid signal. `initialize` must come first, since it sets the hold and retention without which
 * the envelopes neither hold nor fall gradually. `nextBuffer` has `nextGain` advance them for each
 * frame, then lets the fader blend the result with 1. Their state carries over from one buffer to
 * the next.
 */
#include "tarsin/engine/verbgate.h"

#include <algorithm>

namespace tarsin {
namespace {

using zarvo::glide;
using zarvo::smoothingCoefficient;

// The envelopes take many steps per sample, which makes them quick and smooth without resampling.
constexpr int stepsPerSample = 13;

constexpr double powerSeconds = 0.0014, smoothingSeconds = 0.0018;
// The two shares add up to 1, so the gain reaches 1 when both envelopes do.
constexpr double fastHoldSeconds = 0.05784971272, fastReleaseSeconds = 0.21433376519, fastShare = 0.93;
constexpr double slowHoldSeconds = 0.0085, slowReleaseSeconds = 0.63482082782, slowShare = 0.07;

} // namespace

void VerbGate::initialize(float sampleRate) {
    const double stepRate = stepsPerSample * sampleRate;
    const auto peakHold = [&](double holdSeconds, double releaseSeconds) {
        return PeakHold{int(holdSeconds * sampleRate * stepsPerSample),
                        1 - smoothingCoefficient(releaseSeconds, stepRate)};
    };
    // `atRest_` keeps the hold and retention with all levels at zero, so a reset from it loses no
    // settings. At 48 kHz the fast hold is 36098 steps.
    envelopes_ = atRest_ = {.fast = peakHold(fastHoldSeconds, fastReleaseSeconds),
                            .slow = peakHold(slowHoldSeconds, slowReleaseSeconds)};
    powerSpeed_ = smoothingCoefficient(powerSeconds, stepRate);
    smoothingSpeed_ = smoothingCoefficient(smoothingSeconds, stepRate);
    fader_.setSampleRate(sampleRate);
    fader_.clear();
}

void VerbGate::nextBuffer(std::span<kestal::StereoFrame> io, std::span<double> gains, float thresholdDb,
                          double mix) {
    if (fader_.isIdle(mix)) {
        fader_.clear();
        envelopes_ = atRest_;
        std::ranges::fill(gains, 1);
        return;
    }

    const double perThreshold = 1.0 / zarvo::dbToGain(thresholdDb);
    Envelopes envelopes = envelopes_; // stays in registers
    for (std::size_t i = 0; i < io.size(); ++i) {
        gains[i] = fader_.nextMix(mix, nextGain(envelopes, kestal::midOf(io[i]), perThreshold), 1);
        io[i] *= gains[i];
    }
    envelopes_ = envelopes;
}

inline double VerbGate::nextGain(Envelopes& envelopes, double x, double perThreshold) const {
    auto& [power, fast, smoothedFast, slow] = envelopes;
    for (int step = 0; step < stepsPerSample; ++step) {
        // Capped at 1, then cubed: an opening of 0.5 feeds only 0.125 to the fast envelope.
        const double opening = std::min(perThreshold * glide(power, x * x, powerSpeed_), 1.0);
        fast.step(opening * opening * opening);
    }
    for (int step = 0; step < stepsPerSample; ++step)
        slow.step(glide(smoothedFast, fast.value, smoothingSpeed_));
    return slow.value * slowShare + fast.value * fastShare;
}

inline void VerbGate::PeakHold::step(double x) {
    if (x > value) {
        value = x;
        stepsLeft = holdSteps;
    }
    // Runs in the peak's own call too, so `holdSteps` includes that step.
    if (stepsLeft > 0)
        --stepsLeft;
    else
        value *= retention;
}

} // namespace tarsin
