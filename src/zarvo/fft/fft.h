#pragma once

// Spectra of real signals. Only the `initialize` functions allocate; one thread uses an object at a time.

#include "zarvo/dsp/window.h"
#include "zarvo/fft/realfft.h"
#include "zarvo/fft/segmenter.h"

#include <span>

namespace zarvo {

/// Transforms between n real samples and the n/2 + 1 bins X[m] = sum of x[j] exp(-2 pi i j m / n).
class RFFT {
public:
    /// `size` is a power of two, 2 or more; or 0, which releases the memory.
    void initialize(int size);

    int size() const { return static_cast<int>(buffer_.size()); }

    /// Unscaled. `output` holds at least n/2 + 1 bins.
    void forwardTransform(std::span<const float> input, std::span<Complex> output);

    /// Scaled by 1/n, so it undoes `forwardTransform`. The imaginary parts at DC and Nyquist are ignored.
    /// Writes as many of the n samples as `output` holds.
    void reverseTransform(std::span<const Complex> input, std::span<float> output);

private:
    SplitComplex work() { return {buffer_.data(), buffer_.data() + size() / 2}; }

    Rfft rfft_;
    Vec<float> buffer_{0, fftTableAlignment};
};

/// Turns a stream of samples into the spectra of its overlapping, windowed segments.
class FFTAnalyzer {
public:
    /// `fftSize` is a power of two and at least `windowSize`. With `zeroPhase`, phases are measured at
    /// the centre of the window instead of its start.
    void initialize(int windowSize, int fftSize, int analysisPeriod, WindowDesc window, bool zeroPhase);

    /// If `sample` completes a segment, writes its fftSize/2 + 1 bins and returns true.
    bool feed(float sample, std::span<Complex> output);

    /// The spectrum of any `windowSize` samples. The stream is not affected.
    void processSegment(std::span<const float> segment, std::span<Complex> output);

private:
    Segmenter segmenter_;
    Vec<float> window_;
    Vec<float> time_;
    float scale_ = 1;
    bool zeroPhase_ = false;
    RFFT rfft_;
};

/// The level of the bin at or below each of `levelsDb.size()` frequencies, spread evenly from `lowHz` to
/// `highHz`. `spectrum` runs from DC to Nyquist; silence, and anything above Nyquist, reads -140 dB.
void readLevels(std::span<const Complex> spectrum, float sampleRate, float lowHz, float highHz,
                std::span<float> levelsDb);

} // namespace zarvo
