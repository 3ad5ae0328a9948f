#pragma once

#include "varuz/phasors.h"
#include "varuz/stft.h"

namespace varuz {

/// Shifts the pitch of one or two channels by a ratio for each voice, with a delay of 17.4 ms: every
/// spectrum is stretched along frequency and then given coherent phases again.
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

    /// Memory grows with `numVoices` and `numBuses`, the most that will be used.
    void initialize(float sampleRate, int numChannels, int maxFrames, int numVoices = maxVoices,
                    int numBuses = maxBuses);

    /// Builds the buffers, windows and tables that `quality` needs, as far as they are not there yet.
    /// `nextBuffer` does this itself; an earlier call keeps the cost out of the first block.
    void prepare(const QualitySettings& quality);

    /// `inputs` holds one pointer per channel. At a `stereoLink` of 1 both channels get the same phase
    /// changes, at 0 each gets its own. Returns false if no frame came to serve `readout`.
    bool nextBuffer(std::span<const float* const> inputs, int frames, std::span<const VoiceInfo> voices,
                    float stereoLink, const QualitySettings& quality, const Readout* readout = nullptr);

    /// The last block's output, valid until the next.
    std::span<const float> busOutput(int bus, int channel) const { return stft_.busOutput(bus, channel); }

private:
    using VoiceSpectra = STFTProcessor::VoiceSpectra;

    struct Channel {
        std::span<Complex> resampled, linked;
        std::span<float> binOffset, cost, envelope;
        std::array<PhaseHistory, maxBuses> histories;
    };

    STFTProcessor::Sizes sizesFor(const QualitySettings& quality) const;
    int spanFor(const QualitySettings& quality) const;
    void setupSTFT(const STFTProcessor::Sizes& sizes, float maxFrequency);

    void processFrame(std::span<const VoiceSpectra> spectra, std::span<const VoiceInfo> voices);
    void analyse(const VoiceSpectra& spectra, bool formantActive);
    void accumulatePitchedVoice(const VoiceSpectra& spectra, const VoiceInfo& voice);
    std::span<const Complex> linked(const VoiceSpectra& spectra, int channel);

    float sampleRate_ = 0;
    STFTProcessor::Sizes capacity_; ///< What `initialize` was given; the rest follows from the quality.
    QualitySettings quality_;
    STFTProcessor::WindowParameters window_;
    bool prepared_ = false;
    bool formantWasActive_ = false;
    float stereoLink_ = 0;
    unsigned randomIndex_ = 0;

    STFTProcessor stft_;
    zarvo::MergedAllocation memory_;
    ConstantTables tables_;
    PhaseTracker tracker_;
    std::array<Channel, maxChannels> channels_;
    std::span<Complex> scratch_;
};

} // namespace varuz
