#pragma once

#include "zarvo/fft/fft.h"

#include <array>
#include <span>

namespace tarsin {

/// Takes the spectrum of the reverb for the editor, from half-overlapping windows of 30 ms.
/// Audio thread only; allocates in `initialize` and nowhere else.
class SpectrumGrab {
public:
    void initialize(float sampleRate);

    /// Listens to `input`. If a measurement is due, at sample `measurementOffset` of this block, fills
    /// `levelsDb` for frequencies spread evenly from `lowHz` to `highHz`; otherwise leaves it alone.
    void nextBuffer(std::span<const float> input, bool measurementDue, int measurementOffset,
                    std::span<float> levelsDb, float lowHz, float highHz);

private:
    // Most windows are never shown, so they are kept as samples and only the chosen one is transformed.
    struct Capture {
        zarvo::Vec<float> samples;
        int time = 0; ///< Of the last sample, counted from the end of the latest block.
    };

    void record(std::span<const float> input);
    const Capture& captureNearest(int time) const;

    float sampleRate_ = 0;
    zarvo::Segmenter segmenter_;
    std::array<Capture, 4> captures_;
    std::size_t nextCapture_ = 0;
    zarvo::FFTAnalyzer analyzer_;
    zarvo::Vec<zarvo::Complex> spectrum_;
};

} // namespace tarsin
