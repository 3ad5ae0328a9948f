#include "varuz/pitchshift.h"

#include "varuz/approximations.h"
#include "varuz/formant.h"
#include "varuz/portablemath.h"
#include "varuz/spectrum.h"
#include "varuz/transients.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <limits>

namespace varuz {
namespace {

constexpr float analysisSeconds = 0.048f;
constexpr float minSpanSeconds = 0.0048f;
constexpr float maxSpanSeconds = 0.0174f;
constexpr float zeroPadding = 3.69f;
constexpr unsigned firstRandomIndex = 137;

// What each step of a frame's work costs, about, in transforms of 16384 points (the transforms) or for
// 6826 bins (the rest), as at 48 kHz: the share of the work that `workAhead` reckons done when the step is.
constexpr float transformWeight = 1.0f;  // each channel
constexpr float measureWeight = 0.5f;    // each channel: the centre-of-gravity cost
constexpr float resampleWeight = 0.6f;   // each channel
constexpr float proposeWeight = 0.85f;   // each quarter of the candidates, in each channel of a voice
constexpr float settleWeight = 1.0f;     // each part of the phase integration, the same
constexpr float synthesiseWeight = 1.1f; // each channel of a voice
constexpr float weighedPoints = 16384, weighedBins = 6826;
constexpr int proposeQuarters = 4;
constexpr int settleParts = 5;
constexpr int stepsPerChannel = proposeQuarters + settleParts;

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

void PitchShifter::initialize(float sampleRate, int numChannels, int maxFrames, int numVoices, int numBuses,
                              int maxLag) {
    sampleRate_ = sampleRate;
    capacity_ = {.numChannels = numChannels,
                 .maxFrames = maxFrames,
                 .numVoices = numVoices,
                 .numBuses = numBuses,
                 .maxLag = maxLag};
    randomIndex_ = firstRandomIndex;
    prepared_ = false;
    // Output that the old sizes left behind, or frames still waiting, would not line up with what the
    // caller reads next.
    setUp_ = false;
    numWaiting_ = 0;
}

void PitchShifter::prepare(const QualitySettings& quality) {
    if (prepared_ && quality == quality_)
        return;
    // The frames that wait were framed with the old windows and need the old buffers.
    finishFrames(std::numeric_limits<std::int64_t>::max());
    const STFTProcessor::Sizes sizes = sizesFor(quality);
    const bool resized = !setUp_ || sizes != stft_.sizes();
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
    setUp_ = true;
    read_ = 0;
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
        waiting_ = memory_.array<WaitingFrame>(maxWaiting());
        segments_ =
            memory_.array<float>(std::size_t(maxWaiting()) * sizes.numChannels * sizes.analysisLength);
        steps_ = memory_.array<Step>(std::size_t(maxWaiting()) * maxStepsPerFrame());
    });
    firstWaiting_ = numWaiting_ = 0;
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
    stft_.setWindowParameters(window_);
    beginOutput(frames);
    const std::int64_t blockPosition = stft_.samplesFed();
    stft_.feed(inputs, frames, [&](std::int64_t position) {
        takeFrame(position, voices);
        finishFrames(std::numeric_limits<std::int64_t>::max());
        const auto sampleIndex = static_cast<int>(position - blockPosition);
        if (readout && sampleIndex + stft_.sizes().maxSpan >= readout->position) {
            readLevels(stft_.spectra(voices.size())[readout->voice][0], sampleRate_, readout->lowHz,
                       readout->highHz, readout->levelsDb);
            readout = nullptr;
        }
    });
    return readout == nullptr;
}

void PitchShifter::push(std::span<const float* const> inputs, int frames, std::span<const VoiceInfo> voices,
                        float stereoLink, const QualitySettings& quality) {
    prepare(quality);
    stereoLink_ = stereoLink;
    stft_.setWindowParameters(window_);
    stft_.feed(inputs, frames, [&](std::int64_t position) { takeFrame(position, voices); });
    // The buses hold the output from the start of the block read last on, and frames taken further
    // ahead would reach past them.
    assert(stft_.samplesFed() - (read_ - std::ssize(busOutput(0, 0))) <= capacity_.maxLag);
}

void PitchShifter::workAhead(int trail, int blockFrames) {
    while (numWaiting_ > 0) {
        WaitingFrame& frame = oldestFrame();
        const std::span<const Step> steps = frame.steps;
        float done = 0, total = 0;
        for (std::size_t step = 0; step < steps.size(); ++step)
            (step < frame.stepsDone ? done : total) += steps[step].weight;
        // The frame must be finished once the input has gone past its output's start by `trail`. That
        // leaves this block and the next few; this one takes an even share of what remains.
        const std::int64_t left = stft_.outputPosition(frame.position) + trail - stft_.samplesFed();
        const std::int64_t blocks = left <= 0 ? 1 : (left + blockFrames - 1) / std::max(blockFrames, 1) + 1;
        const float due = done + total / static_cast<float>(blocks);
        // A step is taken once half of it is due, so that the steps fall around their time.
        while (frame.stepsDone < steps.size() && done + 0.5f * steps[frame.stepsDone].weight <= due) {
            done += steps[frame.stepsDone].weight;
            runStep(frame);
        }
        if (frame.stepsDone < steps.size())
            return;
    }
}

void PitchShifter::readOutput(int frames) {
    // Past the input, the frames that make the output are not complete yet.
    assert(read_ + frames <= stft_.samplesFed());
    beginOutput(frames);
}

void PitchShifter::beginOutput(int frames) {
    stft_.beginOutputBlock(frames);
    read_ += frames;
    finishFrames(read_);
}

/// Keeps the frame that the segmenters hold, with the voices of the block that completed it.
void PitchShifter::takeFrame(std::int64_t position, std::span<const VoiceInfo> voices) {
    assert(std::ssize(voices) <= capacity_.numVoices);
    if (numWaiting_ == maxWaiting())
        finishFrames(stft_.outputPosition(oldestFrame().position) + 1);
    const int slot = (firstWaiting_ + numWaiting_++) % maxWaiting();
    WaitingFrame& frame = waiting_[slot];
    frame.position = position;
    frame.stereoLink = stereoLink_;
    frame.numVoices = static_cast<int>(voices.size());
    frame.steps = buildSteps(slot, frame.numVoices);
    frame.stepsDone = 0;
    std::ranges::copy(voices, frame.voices.begin());
    for (int c = 0; c < capacity_.numChannels; ++c)
        std::ranges::copy(stft_.segment(c), segment(slot, c).begin());
}

std::span<float> PitchShifter::segment(int slot, int channel) {
    const auto length = static_cast<std::size_t>(stft_.sizes().analysisLength);
    return segments_.subspan((std::size_t(slot) * capacity_.numChannels + channel) * length, length);
}

/// Finishes, in order, every frame whose output begins before `throughOutput`.
void PitchShifter::finishFrames(std::int64_t throughOutput) {
    while (numWaiting_ > 0 && stft_.outputPosition(oldestFrame().position) < throughOutput)
        runStep(oldestFrame());
}

// The steps: the frame's transform, its measurements, and for each voice the resampling and then the
// candidates and the parts of the integration of each channel; last the output of every voice.

/// As many as `buildSteps` lays out for the most voices.
int PitchShifter::maxStepsPerFrame() const {
    return 3 + capacity_.numVoices * (1 + capacity_.numChannels * stepsPerChannel);
}

/// Lays out the work of a frame with `numVoices` voices in the steps of `slot`, weighed by the sizes that
/// it will be done with: they change only once the frames that wait are finished.
std::span<const PitchShifter::Step> PitchShifter::buildSteps(int slot, int numVoices) {
    const auto perFrame = static_cast<std::size_t>(maxStepsPerFrame());
    const std::span<Step> steps = steps_.subspan(std::size_t(slot) * perFrame, perFrame);
    const auto channels = static_cast<float>(capacity_.numChannels);
    const float transforms = static_cast<float>(stft_.sizes().fftSize) / weighedPoints * channels;
    const float bins = static_cast<float>(binCount(channels_[0].cost)) / weighedBins;
    int count = 0;
    steps[count++] = {.kind = Step::Kind::transform, .weight = transformWeight * transforms};
    steps[count++] = {.kind = Step::Kind::measure, .weight = measureWeight * bins * channels};
    for (int v = 0; v < numVoices; ++v)
        addVoiceSteps(v, bins, steps, count);
    steps[count++] = {.kind = Step::Kind::synthesise,
                      .weight = synthesiseWeight * transforms * static_cast<float>(numVoices)};
    return steps.first(count);
}

/// The voice's resampling, and then the quarters of the candidates and the parts of the integration of
/// each of its channels in turn, from `steps[count]` on.
void PitchShifter::addVoiceSteps(int voice, float bins, std::span<Step> steps, int& count) const {
    const auto add = [&](Step::Kind kind, int channel, int part, float weight) {
        steps[count++] = {.kind = kind, .voice = voice, .channel = channel, .part = part, .weight = weight};
    };
    add(Step::Kind::resample, 0, 0, resampleWeight * bins * static_cast<float>(capacity_.numChannels));
    for (int c = 0; c < capacity_.numChannels; ++c) {
        for (int quarter = 0; quarter < proposeQuarters; ++quarter)
            add(Step::Kind::propose, c, quarter, proposeWeight * bins);
        for (int part = 0; part < settleParts; ++part)
            add(Step::Kind::settle, c, part, settleWeight * bins);
    }
    steps[count - 1].lastOfVoice = true;
}

void PitchShifter::runStep(WaitingFrame& frame) {
    const Step& step = frame.steps[frame.stepsDone++];
    const std::span voices = std::span(frame.voices).first(frame.numVoices);
    const std::span<const VoiceSpectra> spectra = stft_.spectra(voices.size());
    stereoLink_ = frame.stereoLink;
    switch (step.kind) {
    case Step::Kind::transform: transform(firstWaiting_, voices.size()); break;
    case Step::Kind::measure: measure(spectra[0], voices); break;
    case Step::Kind::resample:
        resampleVoice(spectra[step.voice], voices[step.voice]);
        // Both channels draw the same random phases, or quiet sounds would spread across the image.
        betweenSteps_.voiceRandomIndex = randomIndex_;
        break;
    case Step::Kind::propose: propose(step, voices[step.voice]); break;
    case Step::Kind::settle: settle(step, spectra[step.voice], voices[step.voice]); break;
    case Step::Kind::synthesise: synthesise(frame); break;
    }
}

/// Transforms the frame that waits in `slot` into the spectra of every voice.
void PitchShifter::transform(int slot, std::size_t numVoices) {
    for (int c = 0; c < capacity_.numChannels; ++c)
        stft_.analyse(segment(slot, c), c, numVoices);
}

/// Moves every history on to the new frame, and measures its spectra, which all voices share until each
/// is resampled.
void PitchShifter::measure(const VoiceSpectra& spectra, std::span<const VoiceInfo> voices) {
    for (int c = 0; c < capacity_.numChannels; ++c)
        for (PhaseHistory& history : std::span(channels_[c].histories).first(capacity_.numBuses))
            history.beginFrame();
    analyse(spectra, std::ranges::any_of(voices, [](const VoiceInfo& v) { return v.formantRatio != 1; }));
}

void PitchShifter::propose(const Step& step, const VoiceInfo& voice) {
    PhaseHistory& history = channels_[step.channel].histories[voice.outputBus];
    tracker_.proposePhasors(step.part, shiftedFrame(step.channel, voice, step.part == 0), history,
                            betweenSteps_.phases);
}

/// Once the voice's last channel has its phases, its band gains follow.
void PitchShifter::settle(const Step& step, const VoiceSpectra& spectra, const VoiceInfo& voice) {
    Channel& channel = channels_[step.channel];
    if (step.part == 0)
        randomIndex_ = betweenSteps_.voiceRandomIndex;
    tracker_.settlePhasors(step.part, settleParts, channel.resampled, channel.histories[voice.outputBus],
                           betweenSteps_.phases, randomIndex_, spectra[step.channel]);
    if (step.lastOfVoice)
        for (const std::span<Complex> spectrum : std::span(spectra).first(capacity_.numChannels)) {
            applyBandGains(spectrum, voice, sampleRate_);
            spectrum.front().im = spectrum.back().im = 0;
        }
}

/// Adds every voice of the oldest frame to its bus, and lets the frame go.
void PitchShifter::synthesise(const WaitingFrame& frame) {
    const std::span<const VoiceSpectra> spectra = stft_.spectra(frame.numVoices);
    for (int v = 0; v < frame.numVoices; ++v)
        for (int c = 0; c < capacity_.numChannels; ++c)
            stft_.synthesise(spectra[v][c], frame.voices[v].outputBus, c, frame.position);
    firstWaiting_ = (firstWaiting_ + 1) % maxWaiting();
    --numWaiting_;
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

void PitchShifter::resampleVoice(const VoiceSpectra& spectra, const VoiceInfo& voice) {
    for (int c = 0; c < capacity_.numChannels; ++c) {
        Channel& channel = channels_[c];
        const float ratio = voice.pitchRatio[c];
        resampleFrame(spectra[c], ratio, gainForRatio(ratio, quality_.octaveGainDb), quality_.variant,
                      channel.resampled, channel.binOffset);
        if (voice.formantRatio != 1)
            correctFormants(channel.resampled, channel.envelope, tables_, voice);
    }
}

/// With `link`, links the channel's resampled bins to the other channel's; without, they are as the last
/// link left them.
ShiftedFrame PitchShifter::shiftedFrame(int channel, const VoiceInfo& voice, bool link) {
    Channel& own = channels_[channel];
    const VoiceSpectra resampled{channels_[0].resampled, channels_[1].resampled};
    const std::span<const Complex> linkedBins = link                         ? linked(resampled, channel)
                                                : capacity_.numChannels == 1 ? own.resampled
                                                                             : own.linked;
    return {own.resampled, linkedBins, own.binOffset, own.cost, voice.pitchRatio[channel]};
}

/// Valid until the next call for that channel.
std::span<const Complex> PitchShifter::linked(const VoiceSpectra& spectra, int channel) {
    if (capacity_.numChannels == 1)
        return spectra[0];
    linkChannels(spectra[channel], spectra[1 - channel], stereoLink_, channels_[channel].linked);
    return channels_[channel].linked;
}

} // namespace varuz
