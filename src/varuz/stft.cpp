/*
 * Cuts the input into overlapping frames, transforms them, lets the caller edit the spectra and
 * adds the results into the output buses. `nextBuffer` runs the whole path: windows, output block,
 * then `feed`, which triggers `analyse`, the callback and `synthesise` for each completed frame.
 * Input and output share one count of samples, `fed_`, which places each frame on its bus.
 */
#include "varuz/stft.h"

#include "varuz/stftwindows.h"

namespace varuz {
namespace {

/// Multiplies as many samples as `output` holds.
void applyWindow(std::span<float> output, std::span<const float> input, std::span<const float> window) {
    int i = 0;
    for (; i + binsPerStep <= std::ssize(output); i += binsPerStep)
        store(output, i, load(input, i) * load(window, i));
    // The remainder is done one by one, so nothing beyond `output` is written. The result may
    // replace the input, since each sample is read before it is stored.
    for (; i < std::ssize(output); ++i)
        output[i] = input[i] * window[i];
}

} // namespace

void STFTProcessor::initialize(const Sizes& sizes) {
    if (sizes.analysisLength != sizes_.analysisLength || sizes.numChannels != sizes_.numChannels) {
        for (auto& segmenter : segmenters_)
            segmenter.initialize(sizes.analysisLength, 1);
        // Matches no span that can be played, so the next `configureSegmenter` replaces the
        // provisional advance of 1.
        segmentedSpan_ = 0;
    }
    sizes_ = sizes;
    // The window arrays are laid out anew below. Forgetting the parameters makes the next
    // `setWindowParameters` fill them, even if it is given the same values as before.
    window_ = {};
    rfft_.initialize(sizes.fftSize);
    memory_.layOut([&] {
        for (int v = 0; v < sizes.numVoices; ++v)
            for (int c = 0; c < sizes.numChannels; ++c)
                spectra_[v][c] = binArray<Complex>(memory_, sizes.fftSize / 2 + 1);
        analysisWindow_ = memory_.array<float>(sizes.analysisLength);
        synthesisWindow_ = memory_.array<float>(sizes.analysisLength);
        fftBuffer_ = memory_.array<float>(sizes.fftSize, sizeof(f32x4));
        timeBuffer_ = memory_.array<float>(sizes.fftSize, sizeof(f32x4));
    });
    fed_ = 0;
    // A frame may complete on the last sample of a block and ends `maxSpan` after it; a block read
    // late lies up to `maxLag` further back. The reach has to cover both.
    for (int b = 0; b < sizes.numBuses; ++b)
        buses_[b].initialize(sizes.numChannels, sizes.maxFrames, sizes.maxSpan + sizes.maxLag);
}

void STFTProcessor::setWindowParameters(WindowParameters parameters) {
    if (parameters == window_)
        return;
    window_ = parameters;
    makeAsymmetricWindows(analysisWindow_, synthesisWindow_, window_.span, window_.leadingZeros);
    // Overlapping Hann windows add up to half their number.
    for (float& value : synthesisWindow_)
        value *= static_cast<float>(2.0 / window_.overlap);
    // `analyse` writes only the two ends of this buffer, and the gap between them is the zero
    // padding. A new span moves the gap, so old samples would be left inside it.
    std::ranges::fill(fftBuffer_, 0.0f);
    configureSegmenter();
}

void STFTProcessor::configureSegmenter() {
    // A change of `leadingZeros` alone gets this far with new windows but keeps the framing, and
    // with it the input already collected.
    if (window_.span == segmentedSpan_ && window_.advance() == segmenters_[0].advance())
        return;
    segmentedSpan_ = window_.span;
    for (auto& segmenter : segmenters_)
        segmenter.initialize(sizes_.analysisLength, window_.advance());
}

void STFTProcessor::nextBuffer(std::span<const float* const> inputs, std::span<const VoiceInfo> voices,
                               int frames, WindowParameters parameters, FrameCallback callback) {
    setWindowParameters(parameters);
    beginOutputBlock(frames);
    // `feed` advances `fed_`, so the start of the block is noted first. If 960 samples came before
    // and a frame completes at position 1000, the callback gets index 40.
    const std::int64_t blockPosition = fed_;
    feed(inputs, frames, [&](std::int64_t position) {
        for (int c = 0; c < sizes_.numChannels; ++c)
            analyse(segment(c), c, voices.size());
        callback(spectra(voices.size()), static_cast<int>(position - blockPosition));
        for (std::size_t v = 0; v < voices.size(); ++v)
            for (int c = 0; c < sizes_.numChannels; ++c)
                synthesise(spectra_[v][c], voices[v].outputBus, c, position);
    });
}

void STFTProcessor::feed(std::span<const float* const> inputs, int frames, SegmentCallback onFrame) {
    for (int done = 0; done < frames;) {
        int taken = 0;
        for (int c = 0; c < sizes_.numChannels; ++c)
            taken = segmenters_[c].feed({inputs[c] + done, inputs[c] + frames});
        // The segmenters are set up alike and fed alike, so the count from the last channel stands
        // for all of them.
        done += taken;
        fed_ += taken;
        if (segmenters_[0].isComplete())
            onFrame(fed_ - 1);
    }
}

void STFTProcessor::beginOutputBlock(int frames) {
    for (int b = 0; b < sizes_.numBuses; ++b)
        buses_[b].beginBlock(frames);
}

void STFTProcessor::analyse(std::span<const float> frame, int channel, std::size_t numVoices) {
    const int fall = window_.span / 2;
    // The samples from the window's peak on go to the start of the buffer and those before it to
    // the end. With an FFT size of 2048, a frame of 1024 and a span of 512, samples 768 to 1023
    // land at 0 to 255, samples 0 to 767 at 1280 to 2047, and the rest stays zero.
    applyWindow(fftBuffer_.first(fall), frame.last(fall), analysisWindow_.last(fall));
    applyWindow(fftBuffer_.last(frame.size() - fall), frame, analysisWindow_);
    rfft_.forwardTransform(fftBuffer_, spectra_[0][channel]);
    for (std::size_t v = 1; v < numVoices; ++v)
        std::ranges::copy(spectra_[0][channel], spectra_[v][channel].begin());
}

void STFTProcessor::synthesise(std::span<const Complex> spectrum, int bus, int channel,
                               std::int64_t position) {
    rfft_.reverseTransform(spectrum, timeBuffer_);
    const int half = window_.span / 2;
    const std::span<float> rise = timeBuffer_.last(half), fall = timeBuffer_.first(half);
    applyWindow(rise, rise, synthesisWindow_.last(2 * half));
    applyWindow(fall, fall, synthesisWindow_.last(half));
    // Counting from `maxSpan` instead of the current span keeps the delay constant. The peak of
    // the frame is input sample `position` - `half` + 1 and lands at `position` + `maxSpan` -
    // `half`, which is `maxSpan` - 1 later for any span.
    const std::int64_t end = position + sizes_.maxSpan;
    buses_[bus].add(channel, end - 2 * half, rise);
    buses_[bus].add(channel, end - half, fall);
}

} // namespace varuz
