#pragma once

// Level meters. They look at every 16th frame only, and never allocate.

#include "kestal/dsp/stereo.h"

#include <algorithm>
#include <array>
#include <optional>

namespace kestal {

/// The frame of a block after which a reading is wanted, if any.
using ReadIndex = std::optional<int>;

/// The ballistics of one meter. The peak jumps to every new maximum, stays there for 0.2 s and then
/// falls to the level, which is a 0.4 s average.
class Meter {
public:
    static constexpr int framesPerUpdate = 16;

    void initialize(float sampleRate);

    /// Lets `frames` frames pass, asking `magnitudeAt(frame)` for those that are due.
    template <class Magnitude>
    void advance(int frames, Magnitude magnitudeAt) {
        for (; nextUpdate_ < frames; nextUpdate_ += framesPerUpdate)
            update(magnitudeAt(nextUpdate_));
        nextUpdate_ -= frames;
    }

    /// Lets a block pass as `advance` does, and writes the readings only at `readIndex`.
    template <class Magnitude>
    void nextBuffer(int frames, ReadIndex readIndex, float& peak, float& level, Magnitude magnitudeAt) {
        int done = 0;
        if (readIndex && *readIndex >= 0 && *readIndex < frames) {
            advance(done = *readIndex + 1, magnitudeAt);
            peak = peak_;
            level = level_;
        }
        advance(frames - done, [&](int frame) { return magnitudeAt(done + frame); });
    }

private:
    void update(float magnitude);

    int nextUpdate_ = 0;
    float holdIncrement_ = 0, levelCoef_ = 0, peakCoef_ = 0;
    float level_ = 0, peak_ = 0, held_ = 0, holdTime_ = 0;
};

/// A meter for each of two channels.
class VolumeTracker {
public:
    void initialize(float sampleRate);

    /// `Frame` is two lanes of either precision. Leaves the readings alone unless one is taken.
    template <class Frame>
    void nextBuffer(std::span<const Frame> input, ReadIndex readIndex, std::array<float, 2>& peaks,
                    std::array<float, 2>& levels) {
        for (int channel = 0; channel < 2; ++channel)
            meters_[channel].nextBuffer(int(input.size()), readIndex, peaks[channel], levels[channel],
                                        [&](int frame) { return std::abs(float(input[frame][channel])); });
    }

private:
    std::array<Meter, 2> meters_;
};

/// One meter for two channels together.
class VolumeTrackerMono {
public:
    enum class Mode { scaledSum, maximum };

    void initialize(float sampleRate, Mode mode, float sumScale = 0.5f);

    /// The readings are NaN unless one is taken.
    void nextBuffer(std::span<const StereoFrame> input, ReadIndex readIndex, float& peak, float& level);

private:
    float magnitude(StereoFrame frame) const;

    Meter meter_;
    Mode mode_ = Mode::maximum;
    float sumScale_ = 0;
};

} // namespace kestal
