/*
 * Gives the real transform its work buffer, and builds a streaming analyser on top.
 * `FFTAnalyzer::feed` hands samples to the segmenter, and a completed segment is windowed, scaled,
 * laid into `time_` and transformed. `initialize` must run first, as it sizes the buffers and sets
 * the scale.
 */
#include "zarvo/fft/fft.h"

#include <cmath>

namespace zarvo {

void RFFT::initialize(int size) {
    if (size == 0) {
        *this = {};
        return;
    }
    rfft_.initialize(size);
    buffer_.resize(size);
}

void RFFT::forwardTransform(std::span<const float> input, std::span<Complex> output) {
    rfft_.forward(input, work(), output);
}

void RFFT::reverseTransform(std::span<const Complex> input, std::span<float> output) {
    rfft_.inverse(input, 1.0f / static_cast<float>(size()), work(), output);
}

void FFTAnalyzer::initialize(int windowSize, int fftSize, int analysisPeriod, WindowDesc window,
                             bool zeroPhase) {
    window_.resize(windowSize);
    double sum = 0;
    for (int i = 0; i < windowSize; ++i) {
        window_[i] = static_cast<float>(evalWindow(window, i, windowSize));
        sum += window_[i];
    }
    // Dividing by the sum cancels the window's own gain: a constant input of 1 gives a DC bin of
    // analysisPeriod * fftSize / windowSize, whatever the shape.
    scale_ = static_cast<float>(analysisPeriod) / static_cast<float>(windowSize) *
             static_cast<float>(fftSize / sum);
    zeroPhase_ = zeroPhase;
    segmenter_.initialize(windowSize, analysisPeriod);
    // The zero padding is written only here; it lasts because each segment fills the same slots.
    time_.assign(fftSize, 0);
    rfft_.initialize(fftSize);
}

bool FFTAnalyzer::feed(float sample, std::span<Complex> output) {
    segmenter_.feed({&sample, 1});
    if (segmenter_.isComplete())
        processSegment(segmenter_.segment(), output);
    return segmenter_.isComplete();
}

void FFTAnalyzer::processSegment(std::span<const float> segment, std::span<Complex> output) {
    // With 5 samples in 8 slots the origin is 2: samples 2 to 4 go to slots 0 to 2, samples 0 and
    // 1 wrap to 6 and 7.
    const std::size_t origin = zeroPhase_ ? (window_.size() - 1) / 2 : 0;
    const std::size_t wrap = time_.size() - 1;
    for (std::size_t i = 0; i < window_.size(); ++i)
        time_[(i - origin) & wrap] = segment[i] * window_[i] * scale_;
    rfft_.forwardTransform(time_, output);
}

void readLevels(std::span<const Complex> spectrum, float sampleRate, float lowHz, float highHz,
                std::span<float> levelsDb) {
    constexpr float floorDb = -140;
    // This is -140 dB as a power; adding it keeps the logarithm finite on silence.
    constexpr float floorPower = 1e-14f;
    constexpr float decibelsPerNeper = 8.685889f;
    const auto bins = static_cast<float>(spectrum.size());
    const float fftSize = 2 * (bins - 1);
    const float steps = std::max(static_cast<float>(levelsDb.size()) - 1, 1.0f);
    for (std::size_t i = 0; i < levelsDb.size(); ++i) {
        const float hz = static_cast<float>(i) * (highHz - lowHz) / steps + lowHz;
        // The fraction is dropped on lookup: 1000 Hz at 48 kHz and 1024 points gives 21.33, so bin
        // 21.
        const float bin = fftSize * hz / sampleRate;
        levelsDb[i] = floorDb;
        if (bin < bins)
            levelsDb[i] =
                std::log(std::sqrt(norm(spectrum[static_cast<int>(bin)]) + floorPower)) * decibelsPerNeper;
    }
}

} // namespace zarvo
