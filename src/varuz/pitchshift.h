#pragma once

#include "varuz/phasors.h"
#include "varuz/stft.h"

namespace varuz {

/// Shifts the pitch of one or two channels by a ratio for each voice, with a delay of 17.4 ms: every
/// spectrum is stretched along frequency and then given coherent phases again.
///
/// `nextBuffer` does a frame's work in the block that completes it, and all at once: a lump on each
/// hop. A caller that can read the output later instead `push`es the input, lets `workAhead` spread each
/// frame's work over the blocks that follow, and takes the output with `readOutput`. Both ways give the
/// same samples.
/// Audio thread only; allocates in `prepare`, and only when the sizes change.
class PitchShifter {
public:
    using VoiceInfo = PitchVoice;
    using QualitySettings = PitchQuality;

    /// A request for the spectrum of one voice's first channel, as it is when sample `position` of the
    /// block is heard.
    struct Readout {
        int position = 0;
        int voice = 0;
        std::span<float> levelsDb; ///< Receives levels from `lowHz` to `highHz`, evenly spaced.
        float lowHz = 20;
        float highHz = 20000;
    };

    PitchShifter() = default;
    PitchShifter(PitchShifter&&) = delete;

    /// Memory grows with `numVoices` and `numBuses`, the most that will be used, and with `maxLag`: how
    /// many samples the output may be read behind the input.
    void initialize(float sampleRate, int numChannels, int maxFrames, int numVoices = maxVoices,
                    int numBuses = maxBuses, int maxLag = 0);

    /// Builds the buffers, windows and tables that `quality` needs, as far as they are not there yet.
    /// `nextBuffer` does this itself; an earlier call keeps the cost out of the first block.
    void prepare(const QualitySettings& quality);

    /// `inputs` holds one pointer per channel. At a `stereoLink` of 1 both channels get the same phase
    /// changes, at 0 each gets its own. Returns false if no frame came to serve `readout`.
    bool nextBuffer(std::span<const float* const> inputs, int frames, std::span<const VoiceInfo> voices,
                    float stereoLink, const QualitySettings& quality, const Readout* readout = nullptr);

    /// Takes a block of input, like `nextBuffer`; the frames that it completes wait for their work.
    void push(std::span<const float* const> inputs, int frames, std::span<const VoiceInfo> voices,
              float stereoLink, const QualitySettings& quality);

    /// Does this block's share of the waiting frames' work, for a caller that will have read the output
    /// up to `trail` samples behind the input when it next reads, and pushes blocks of `blockFrames`:
    /// each frame's work is spread evenly over the blocks before it is read.
    void workAhead(int trail, int blockFrames);

    /// Makes the next `frames` samples of output the block that `busOutput` shows, finishing the frames
    /// that reach into them first. The output may be read up to the last sample pushed, and trail it
    /// by up to `maxLag` samples.
    void readOutput(int frames);

    /// The last block's output, valid until the next.
    std::span<const float> busOutput(int bus, int channel) const { return stft_.busOutput(bus, channel); }

private:
    using VoiceSpectra = STFTProcessor::VoiceSpectra;

    /// One piece of a frame's work, the smallest that `workAhead` hands to a block.
    struct Step {
        enum class Kind { transform, measure, resample, propose, settle, synthesise };
        Kind kind;
        int voice = 0, channel = 0;
        int part = 0;             ///< Which quarter of the candidates, or part of the integration.
        bool lastOfVoice = false; ///< Its voice has all its phases once it is done.
        float weight = 0;         ///< About what it costs, for an even share of the work in each block.
    };

    /// A completed frame with what it needs from the block that completed it. Its input waits in the
    /// segments of the same slot, and its steps in the steps of that slot.
    struct WaitingFrame {
        std::int64_t position;
        float stereoLink;
        int numVoices;
        std::span<const Step> steps; ///< In the order that they must run.
        std::size_t stepsDone;
        std::array<VoiceInfo, maxVoices> voices;
    };

    /// What a frame's steps hand on to later ones, which may run blocks later. The frames are worked on
    /// one at a time and in order, so one of these serves them all.
    struct BetweenSteps {
        /// Where the random phases of the current voice begin: each of its channels draws them from
        /// there.
        unsigned voiceRandomIndex = 0;
        PhaseTracker::Progress phases; ///< Of the current voice's current channel.
    };

    struct Channel {
        std::span<Complex> resampled, linked;
        std::span<float> binOffset, cost, envelope;
        std::array<PhaseHistory, maxBuses> histories;
    };

    STFTProcessor::Sizes sizesFor(const QualitySettings& quality) const;
    int spanFor(const QualitySettings& quality) const;
    int maxWaiting() const { return capacity_.maxLag > 0 ? 4 : 1; }
    void setupSTFT(const STFTProcessor::Sizes& sizes, float maxFrequency);

    void beginOutput(int frames);
    void takeFrame(std::int64_t position, std::span<const VoiceInfo> voices);
    WaitingFrame& oldestFrame() { return waiting_[firstWaiting_]; }
    std::span<float> segment(int slot, int channel);
    void finishFrames(std::int64_t throughOutput);

    // A frame's work, in the steps that `workAhead` spreads out.
    int maxStepsPerFrame() const;
    std::span<const Step> buildSteps(int slot, int numVoices);
    void addVoiceSteps(int voice, float bins, std::span<Step> steps, int& count) const;
    void runStep(WaitingFrame& frame);
    void transform(int slot, std::size_t numVoices);
    void measure(const VoiceSpectra& spectra, std::span<const VoiceInfo> voices);
    void propose(const Step& step, const VoiceInfo& voice);
    void settle(const Step& step, const VoiceSpectra& spectra, const VoiceInfo& voice);
    void synthesise(const WaitingFrame& frame);

    void analyse(const VoiceSpectra& spectra, bool formantActive);
    void resampleVoice(const VoiceSpectra& spectra, const VoiceInfo& voice);
    ShiftedFrame shiftedFrame(int channel, const VoiceInfo& voice, bool link);
    void finishVoice(std::span<const VoiceSpectra> spectra, const VoiceInfo& voice);
    std::span<const Complex> linked(const VoiceSpectra& spectra, int channel);

    float sampleRate_ = 0;
    STFTProcessor::Sizes capacity_; ///< What `initialize` was given; the rest follows from the quality.
    QualitySettings quality_;
    STFTProcessor::WindowParameters window_;
    bool prepared_ = false;
    bool setUp_ = false; ///< The buffers have the sizes for `capacity_`.
    bool formantWasActive_ = false;
    float stereoLink_ = 0;
    unsigned randomIndex_ = 0;
    BetweenSteps betweenSteps_;

    STFTProcessor stft_;
    zarvo::MergedAllocation memory_;
    ConstantTables tables_;
    PhaseTracker tracker_;
    std::array<Channel, maxChannels> channels_;
    std::span<Complex> scratch_;

    std::span<WaitingFrame> waiting_; ///< A ring, oldest first.
    std::span<float> segments_;
    std::span<Step> steps_;
    int firstWaiting_ = 0;
    int numWaiting_ = 0;
    std::int64_t read_ = 0; ///< The output position of the next block.
};

} // namespace varuz
