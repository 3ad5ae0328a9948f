/*
 * Keeps the latest few overlapping windows of the signal and transforms one of them when a
 * measurement is asked for. Every block is cut into windows whether or not one is due, so that the
 * history has no gaps. The windows carry times relative to the end of the latest block, and these
 * are what the choice is made by.
 */
#include "tarsin/engine/spectrumgrab.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace tarsin {

// The size is made even so that the hop is exactly half. At 48 kHz that gives a window of 1440, a
// hop of 720 and a transform of 2048.
void SpectrumGrab::initialize(float sampleRate) {
    constexpr double windowSeconds = 0.03;
    int windowSize = std::max(static_cast<int>(sampleRate * windowSeconds), 1);
    windowSize += windowSize % 2;
    const int hop = windowSize / 2;
    const auto fftSize = static_cast<int>(std::bit_ceil(static_cast<unsigned>(windowSize)));

    sampleRate_ = sampleRate;
    segmenter_.initialize(windowSize, hop);
    analyzer_.initialize(windowSize, fftSize, hop,
                         {zarvo::WindowType::hamming, zarvo::WindowAlignment::right}, false);
    spectrum_.resize(fftSize / 2 + 1);
    nextCapture_ = 0;
    for (int age = 0; Capture & capture : captures_) {
        capture.samples.assign(windowSize, 0);
        // Staggered times let the silent windows stand in for history until real ones replace
        // them.
        capture.time = -windowSize * age++;
    }
}

void SpectrumGrab::nextBuffer(std::span<const float> input, bool measurementDue, int measurementOffset,
                              std::span<float> levelsDb, float lowHz, float highHz) {
    record(input);
    if (!measurementDue)
        return;
    const int lag = segmenter_.size() + segmenter_.advance();
    analyzer_.processSegment(captureNearest(measurementOffset - lag).samples, spectrum_);
    zarvo::readLevels(spectrum_, sampleRate_, lowHz, highHz, levelsDb);
}

void SpectrumGrab::record(std::span<const float> input) {
    const auto frames = static_cast<int>(input.size());
    // One block may complete several windows, or none.
    for (int done = 0; done < frames;) {
        done += segmenter_.feed(input.subspan(done));
        if (segmenter_.isComplete()) {
            Capture& capture = captures_[nextCapture_];
            std::ranges::copy(segmenter_.segment(), capture.samples.begin());
            // An index into this block for now; the loop below makes it relative to the block's
            // end, where the last sample is -1.
            capture.time = done - 1;
            nextCapture_ = (nextCapture_ + 1) % captures_.size();
        }
    }
    for (Capture& capture : captures_)
        capture.time -= frames;
}

// On a tie the earlier array slot wins, whichever window is older.
const SpectrumGrab::Capture& SpectrumGrab::captureNearest(int time) const {
    return *std::ranges::min_element(captures_, {},
                                     [time](const Capture& c) { return std::abs(c.time - time); });
}

} // namespace tarsin
