#pragma once

#include "varuz/reconstruction.h"
#include "zarvo/core/functionref.h"
#include "zarvo/fft/fft.h"

namespace varuz {

/// A short-time Fourier transform with a short delay. Every voice gets its own copy of each frame's
/// spectra to edit, and is then overlap-added into its output bus, `maxSpan` - 1 samples late.
/// Frames are zero-phase: the peak of the window is at time 0.
///
/// `nextBuffer` does each frame's work as the frame completes. A caller that reads its output later than
/// that may instead `feed` the input, keep the frames, and `analyse` and `synthesise` each in its own time.
/// Positions count the samples fed since `initialize`.
/// Audio thread only; allocates in `initialize` and nowhere else.
class STFTProcessor {
public:
    struct Sizes {
        int numChannels = 1; ///< 1 or 2.
        int maxFrames = 0;   ///< The longest block.
        int analysisLength = 0;
        int fftSize = 0; ///< A power of two, at least `analysisLength`.
        int maxSpan = 0; ///< At most `analysisLength`.
        int numVoices = maxVoices;
        int numBuses = maxBuses;
        int maxLag = 0; ///< How far behind the input the output may be read.

        bool operator==(const Sizes&) const = default;
    };

    /// A change of span or overlap restarts the framing; frames already made still play out.
    struct WindowParameters {
        int leadingZeros = 0;
        int span = 0;    ///< How much of a frame is played: even, and at most `maxSpan`.
        int overlap = 0; ///< Frames per span; 2 or more reconstruct the input.

        int advance() const { return span / overlap; }
        bool operator==(const WindowParameters&) const = default;
    };

    struct VoiceInfo {
        int outputBus = 0;
    };

    /// For each channel, the bins from DC to Nyquist. Zeros follow them, for interpolation to run into.
    using VoiceSpectra = std::array<std::span<Complex>, maxChannels>;

    /// Edits the spectra in place. `sampleIndex` is the sample of the block that completed the frame.
    using FrameCallback = zarvo::FunctionRef<void(std::span<const VoiceSpectra> voices, int sampleIndex)>;

    /// Told the position of the sample that completed a frame; `segment` holds the frame meanwhile.
    using SegmentCallback = zarvo::FunctionRef<void(std::int64_t position)>;

    /// Silences the buses. Input already collected survives if the framing comes out the same.
    void initialize(const Sizes& sizes);

    /// `nextBuffer` does this itself; an earlier call keeps the cost of new windows out of that block.
    void setWindowParameters(WindowParameters parameters);

    /// `inputs` holds one pointer per channel.
    void nextBuffer(std::span<const float* const> inputs, std::span<const VoiceInfo> voices, int frames,
                    WindowParameters parameters, FrameCallback callback);

    /// The last block's output, valid until the next.
    std::span<const float> busOutput(int bus, int channel) const { return buses_[bus].block(channel); }

    /// Takes `frames` samples of each channel, and hands on each frame that they complete.
    void feed(std::span<const float* const> inputs, int frames, SegmentCallback onFrame);
    std::span<const float> segment(int channel) const { return segmenters_[channel].segment(); }
    std::int64_t samplesFed() const { return fed_; }

    /// Where the output of a frame completed at `position` begins.
    std::int64_t outputPosition(std::int64_t position) const {
        return position + sizes_.maxSpan - window_.span;
    }

    /// Makes the next `frames` samples of every bus the block that `busOutput` shows.
    void beginOutputBlock(int frames);

    /// Transforms `frame`, one of the channel's segments, into the spectra of every voice.
    void analyse(std::span<const float> frame, int channel, std::size_t numVoices);

    /// The spectra that `analyse` made, to edit.
    std::span<const VoiceSpectra> spectra(std::size_t numVoices) {
        return std::span(spectra_).first(numVoices);
    }

    /// Adds the frame completed at `position` to the bus, from the spectrum of one of its voices.
    void synthesise(std::span<const Complex> spectrum, int bus, int channel, std::int64_t position);

    const Sizes& sizes() const { return sizes_; }

private:
    void configureSegmenter();

    Sizes sizes_;
    WindowParameters window_;
    zarvo::RFFT rfft_;
    std::array<zarvo::Segmenter, maxChannels> segmenters_;
    int segmentedSpan_ = 0;
    std::int64_t fed_ = 0;
    std::array<MultichannelReconstruction, maxBuses> buses_;

    zarvo::MergedAllocation memory_;
    std::array<VoiceSpectra, maxVoices> spectra_;
    std::span<float> analysisWindow_, synthesisWindow_;
    std::span<float> fftBuffer_, timeBuffer_;
};

} // namespace varuz
