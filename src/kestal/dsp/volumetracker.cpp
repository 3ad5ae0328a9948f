/*
 * Smooths sampled magnitudes into a peak and a level, both kept in `Meter`, whose coefficients
 * must come from `initialize` before the first block.
 */
#include "kestal/dsp/volumetracker.h"

#include "zarvo/dsp/rounding.h"

#include <limits>

namespace kestal {
namespace {

constexpr double levelSeconds = 0.4, peakFallSeconds = 0.004;
constexpr float holdSeconds = 0.2f;

} // namespace

void Meter::initialize(float sampleRate) {
    *this = {};
    const float updateRate = sampleRate / framesPerUpdate;
    holdIncrement_ = 1 / updateRate;
    levelCoef_ = float(std::exp(-1 / (updateRate * levelSeconds)));
    peakCoef_ = float(std::exp(-1 / (updateRate * peakFallSeconds)));
}

void Meter::update(float magnitude) {
    level_ = (1 - levelCoef_) * magnitude + levelCoef_ * level_;
    holdTime_ += holdIncrement_;
    // Once the hold is over, the held value follows the level at every update. Pinning the time
    // keeps the hold expired until a new maximum restarts it.
    if (magnitude <= held_ && holdTime_ >= holdSeconds) {
        holdTime_ = holdSeconds;
        held_ = level_;
    }
    if (magnitude > held_) {
        holdTime_ = 0;
        held_ = magnitude;
    }
    // A rise shows at once through the max, while a fall closes only part of the gap per update.
    // With 0.1 held, a peak of 1 and a coefficient of 0.92, the next peak is 0.928.
    peak_ = std::max(held_, (1 - peakCoef_) * held_ + peakCoef_ * peak_);
}

void VolumeTracker::initialize(float sampleRate) {
    for (Meter& meter : meters_)
        meter.initialize(sampleRate);
}

void VolumeTrackerMono::initialize(float sampleRate, Mode mode, float sumScale) {
    meter_.initialize(sampleRate);
    mode_ = mode;
    sumScale_ = sumScale;
}

void VolumeTrackerMono::nextBuffer(std::span<const StereoFrame> input, ReadIndex readIndex, float& peak,
                                   float& level) {
    peak = level = std::numeric_limits<float>::quiet_NaN();
    meter_.nextBuffer(int(input.size()), readIndex, peak, level,
                      [&](int frame) { return magnitude(input[frame]); });
}

float VolumeTrackerMono::magnitude(StereoFrame frame) const {
    if (mode_ == Mode::maximum)
        return std::max(std::abs(float(frame[0])), std::abs(float(frame[1])));
    // Opposite signs cancel: 1 and -1 read 0 here, but 1 as a maximum.
    return std::abs(float(zarvo::roundToFloat(frame[0]) + frame[1]) * sumScale_);
}

} // namespace kestal
