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
    const int half = size() / 2;
    const SplitComplex packed{buffer_.data(), buffer_.data() + half};
    std::copy_n(input.begin(), size(), buffer_.begin());
    rfft_.forward(buffer_);

    int m = 0;
    for (; m + 4 <= half; m += 4)
        storeComplex(&output[m], packed.load(m));
    for (; m < half; ++m)
        output[m] = packed.at(m);
    output[0].im = 0;
    output[half] = {packed.im[0], 0};
}

void RFFT::reverseTransform(std::span<const Complex> input, std::span<float> output) {
    const int half = size() / 2;
    const SplitComplex packed{buffer_.data(), buffer_.data() + half};
    const float scale = 1.0f / static_cast<float>(size());
    int m = 0;
    for (; m + 4 <= half; m += 4)
        packed.store(m, loadComplex(&input[m]) * splat<f32x4>(scale));
    for (; m < half; ++m)
        packed.set(m, input[m] * scale);
    packed.im[0] = input[half].re * scale;

    rfft_.inverse(buffer_);
    std::copy_n(buffer_.begin(), std::min(buffer_.size(), output.size()), output.begin());
}

void FFTAnalyzer::initialize(int windowSize, int fftSize, int analysisPeriod, WindowDesc window,
                             bool zeroPhase) {
    window_.resize(windowSize);
    double sum = 0;
    for (int i = 0; i < windowSize; ++i) {
        window_[i] = static_cast<float>(evalWindow(window, i, windowSize));
        sum += window_[i];
    }
    scale_ = static_cast<float>(analysisPeriod) / static_cast<float>(windowSize) *
             static_cast<float>(fftSize / sum);
    zeroPhase_ = zeroPhase;
    segmenter_.initialize(windowSize, analysisPeriod);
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
    const std::size_t origin = zeroPhase_ ? (window_.size() - 1) / 2 : 0;
    const std::size_t wrap = time_.size() - 1;
    for (std::size_t i = 0; i < window_.size(); ++i)
        time_[(i - origin) & wrap] = segment[i] * window_[i] * scale_;
    rfft_.forwardTransform(time_, output);
}

void readLevels(std::span<const Complex> spectrum, float sampleRate, float lowHz, float highHz,
                std::span<float> levelsDb) {
    constexpr float floorDb = -140;
    constexpr float floorPower = 1e-14f;
    constexpr float decibelsPerNeper = 8.685889f;
    const auto bins = static_cast<float>(spectrum.size());
    const float fftSize = 2 * (bins - 1);
    const float steps = std::max(static_cast<float>(levelsDb.size()) - 1, 1.0f);
    for (std::size_t i = 0; i < levelsDb.size(); ++i) {
        const float hz = static_cast<float>(i) * (highHz - lowHz) / steps + lowHz;
        const float bin = fftSize * hz / sampleRate;
        levelsDb[i] = floorDb;
        if (bin < bins)
            levelsDb[i] =
                std::log(std::sqrt(norm(spectrum[static_cast<int>(bin)]) + floorPower)) * decibelsPerNeper;
    }
}

} // namespace zarvo
