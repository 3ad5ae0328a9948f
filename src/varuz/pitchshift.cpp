#include "varuz/pitchshift.h"

#include "varuz/approximations.h"
#include "varuz/formant.h"
#include "varuz/portablemath.h"
#include "varuz/spectrum.h"
#include "varuz/transients.h"

#include <bit>
#include <cmath>

namespace varuz {
namespace {

constexpr float analysisSeconds = 0.048f;
constexpr float minSpanSeconds = 0.0048f;
constexpr float maxSpanSeconds = 0.0174f;
constexpr float zeroPadding = 3.69f;
constexpr unsigned firstRandomIndex = 137;

int toSamples(float seconds, float sampleRate) {
    return static_cast<int>(seconds * sampleRate + 0.5f);
}

int roundDown(int value, int step) {
    return value / step * step;
}

int roundUp(int value, int step) {
    return roundDown(value + step - 1, step);
}

float gainForRatio(float ratio, float octaveGainDb) {
    constexpr float octavesPerNeper = 1.442695f;
    return portableExp(approximateLog(ratio) * octavesPerNeper * octaveGainDb * nepersPerDecibel);
}

} // namespace

void PitchShifter::initialize(float sampleRate, int numChannels, int maxFrames, int numVoices, int numBuses) {
    sampleRate_ = sampleRate;
    capacity_ = {
        .numChannels = numChannels, .maxFrames = maxFrames, .numVoices = numVoices, .numBuses = numBuses};
    randomIndex_ = firstRandomIndex;
    prepared_ = false;
}

void PitchShifter::prepare(const QualitySettings& quality) {
    if (prepared_ && quality == quality_)
        return;
    const STFTProcessor::Sizes sizes = sizesFor(quality);
    const bool resized = sizes != stft_.sizes();
    if (resized)
        setupSTFT(sizes, quality.maxFrequency);

    const STFTProcessor::WindowParameters window{.span = spanFor(quality), .overlap = quality.overlap};
    if (!prepared_ || resized || window.advance() != window_.advance() ||
        quality.variant != quality_.variant) {
        tables_.computeConstantTables(sizes.fftSize, sampleRate_, window.advance(), quality.variant);
        tables_.computeConstantTablesForEstimation();
    }
    stft_.setWindowParameters(window);
    tracker_.configure(quality, tables_, sizes.fftSize, window.advance());
    window_ = window;
    quality_ = quality;
    prepared_ = true;
}

STFTProcessor::Sizes PitchShifter::sizesFor(const QualitySettings& quality) const {
    STFTProcessor::Sizes sizes = capacity_;
    sizes.analysisLength = roundUp(toSamples(analysisSeconds, sampleRate_), 2);
    sizes.maxSpan = roundDown(toSamples(maxSpanSeconds, sampleRate_), 2);
    const float padded = static_cast<float>(sizes.analysisLength) * (quality.fftSizeFactor * zeroPadding) + 1;
    const int atLeast = std::max(static_cast<int>(padded), sizes.analysisLength);
    sizes.fftSize = static_cast<int>(std::bit_ceil(static_cast<unsigned>(atLeast)));
    return sizes;
}

/// Half a span is a whole number of advances.
int PitchShifter::spanFor(const QualitySettings& quality) const {
    const int step = 2 * quality.overlap;
    const int wanted = roundUp(toSamples(quality.spanSeconds, sampleRate_), step);
    const int shortest = roundUp(roundDown(toSamples(minSpanSeconds, sampleRate_), 2), step);
    return std::max(std::min(wanted, roundDown(stft_.sizes().maxSpan, step)), shortest);
}

void PitchShifter::setupSTFT(const STFTProcessor::Sizes& sizes, float maxFrequency) {
    const auto wanted = static_cast<int>(static_cast<float>(sizes.fftSize) * maxFrequency / sampleRate_);
    const int numBins = std::clamp(wanted, 1, sizes.fftSize / 2 + 1);
    const std::span channels = std::span(channels_).first(sizes.numChannels);
    stft_.initialize(sizes);
    memory_.layOut([&] {
        for (Channel& channel : channels) {
            for (auto* bins : {&channel.resampled, &channel.linked})
                *bins = binArray<Complex>(memory_, numBins);
            for (auto* values : {&channel.binOffset, &channel.cost, &channel.envelope})
                *values = binArray<float>(memory_, numBins);
            for (int bus = 0; bus < sizes.numBuses; ++bus)
                channel.histories[bus].layOut(memory_, numBins);
        }
        scratch_ = binArray<Complex>(memory_, numBins);
        tables_.layOut(memory_, numBins);
        tracker_.layOut(memory_, numBins);
    });
    for (Channel& channel : channels) {
        std::ranges::fill(channel.envelope, powerFloor);
        for (int bus = 0; bus < sizes.numBuses; ++bus)
            channel.histories[bus].reset();
    }
}

bool PitchShifter::nextBuffer(std::span<const float* const> inputs, int frames,
                              std::span<const VoiceInfo> voices, float stereoLink,
                              const QualitySettings& quality, const Readout* readout) {
    prepare(quality);
    stereoLink_ = stereoLink;
    std::array<STFTProcessor::VoiceInfo, maxVoices> routes;
    for (std::size_t v = 0; v < voices.size(); ++v)
        routes[v].outputBus = voices[v].outputBus;

    const auto onFrame = [&](std::span<const VoiceSpectra> spectra, int sampleIndex) {
        processFrame(spectra, voices);
        if (readout && sampleIndex + stft_.sizes().maxSpan >= readout->position) {
            readLevels(spectra[readout->voice][0], sampleRate_, readout->lowHz, readout->highHz,
                       readout->levelsDb);
            readout = nullptr;
        }
    };
    stft_.nextBuffer(inputs, std::span(routes).first(voices.size()), frames, window_, onFrame);
    return readout == nullptr;
}

void PitchShifter::processFrame(std::span<const VoiceSpectra> spectra, std::span<const VoiceInfo> voices) {
    for (int c = 0; c < capacity_.numChannels; ++c)
        for (PhaseHistory& history : std::span(channels_[c].histories).first(capacity_.numBuses))
            history.beginFrame();

    analyse(spectra[0], std::ranges::any_of(voices, [](const VoiceInfo& v) { return v.formantRatio != 1; }));
    for (std::size_t v = 0; v < voices.size(); ++v) {
        accumulatePitchedVoice(spectra[v], voices[v]);
        for (const std::span<Complex> spectrum : std::span(spectra[v]).first(capacity_.numChannels)) {
            applyBandGains(spectrum, voices[v], sampleRate_);
            spectrum.front().im = spectrum.back().im = 0;
        }
    }
}

void PitchShifter::analyse(const VoiceSpectra& spectra, bool formantActive) {
    const STFTProcessor::Sizes& sizes = stft_.sizes();
    const float frameRate = sampleRate_ / static_cast<float>(window_.advance());
    for (int c = 0; c < sizes.numChannels; ++c) {
        Channel& channel = channels_[c];
        const std::span<const Complex> spectrum = linked(spectra, c);
        if (formantActive)
            estimateSpectralEnvelope(spectrum, tables_, frameRate, channel.envelope, channel.binOffset);
        else if (formantWasActive_)
            std::ranges::fill(channel.envelope, powerFloor);
        computeCOGCost(channel.cost, sizes.fftSize, window_.span, sizes.analysisLength, spectrum, scratch_);
    }
    formantWasActive_ = formantActive;
}

void PitchShifter::accumulatePitchedVoice(const VoiceSpectra& spectra, const VoiceInfo& voice) {
    VoiceSpectra resampled;
    for (int c = 0; c < capacity_.numChannels; ++c) {
        Channel& channel = channels_[c];
        const float ratio = voice.pitchRatio[c];
        resampled[c] = channel.resampled;
        resampleFrame(spectra[c], ratio, gainForRatio(ratio, quality_.octaveGainDb), quality_.variant,
                      resampled[c], channel.binOffset);
        if (voice.formantRatio != 1)
            correctFormants(resampled[c], channel.envelope, tables_, voice);
    }

    // Both channels draw the same random phases, or quiet sounds would spread across the image.
    const unsigned firstRandom = randomIndex_;
    for (int c = 0; c < capacity_.numChannels; ++c) {
        Channel& channel = channels_[c];
        const ShiftedFrame frame{resampled[c], linked(resampled, c), channel.binOffset, channel.cost,
                                 voice.pitchRatio[c]};
        randomIndex_ = firstRandom;
        tracker_.computePhasors(frame, channel.histories[voice.outputBus], randomIndex_, spectra[c]);
    }
}

/// Valid until the next call for that channel.
std::span<const Complex> PitchShifter::linked(const VoiceSpectra& spectra, int channel) {
    if (capacity_.numChannels == 1)
        return spectra[0];
    linkChannels(spectra[channel], spectra[1 - channel], stereoLink_, channels_[channel].linked);
    return channels_[channel].linked;
}

} // namespace varuz
