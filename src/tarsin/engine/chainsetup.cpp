// What the signal chain does only when something has changed.

#include "tarsin/engine/chain.h"

namespace tarsin {
namespace {

constexpr float maxSize = 3, maxDiffuserScale = 4.14f;
constexpr float maxPredelaySeconds = 0.25f;
constexpr double earlyShelfHz = 11000, earlyShelfDb = -3;

} // namespace

// Work memory and modules are left alone here; setOversampling compares the setting at the next
// block and rebuilds them if it differs.
void SignalChain::reset(float sampleRate, int maxFrames) {
    sampleRate_ = sampleRate;
    maxFrames_ = maxFrames;
    outputNoise_ = {};
}

void SignalChain::setOversampling(int factor, int maxFrames) {
    const float rate = float(factor) * sampleRate_;
    // The factor starts at 0, so the first block always gets past this test.
    if (factor == factor_ && maxFrames == lastMaxFrames_ && rate == internalSampleRate_)
        return;

    factor_ = factor;
    lastMaxFrames_ = maxFrames;
    internalSampleRate_ = rate;
    // Forces applyParameters to run in full, since settings derived for the old rate no longer fit
    // and the modules are about to be initialized.
    lastValues_.reset();
    workMemory_.layOut([&] { layout(maxFrames, factor * maxFrames); });
    initializeModules(factor * maxFrames);
    uiCounter_ = clockNotStarted;
    // At least 1, because the measurement clock takes a remainder by the period.
    uiPeriod_ = std::max(1, int(rate / FeedbackData::perSecond + 0.5f));
}

void SignalChain::layout(int maxFrames, int internalFrames) {
    buffers_.hostInput = workMemory_.array<StereoFrame>(maxFrames);
    for (auto* bus : {&buffers_.dry, &buffers_.early, &buffers_.reverb})
        *bus = workMemory_.array<StereoFrame>(internalFrames);
    for (auto* channel : {&buffers_.send, &buffers_.tankL, &buffers_.tankR, &buffers_.gains})
        *channel = workMemory_.array<double>(internalFrames);
    buffers_.mono = workMemory_.array<float>(internalFrames);
}

// Here `maxFrames` counts internal frames, already multiplied by the factor: 256 for a host block
// of 128 at a factor of 2.
void SignalChain::initializeModules(int maxFrames) {
    const float rate = internalSampleRate_;
    const auto initialize = [rate](auto&... modules) { (modules.initialize(rate), ...); };
    initialize(deEsser_, driveSmoother_, driveTransformer_, postEqLow_, postEqHigh_, gate_, duck_,
               reverbCrusher_, earlyCrusher_);
    initialize(dryTracker_, earlyTracker_, reverbTracker_, spectrumGrab_);
    outputTracker_.initialize(sampleRate_); // it hears the output after the downsampler
    for (auto* detector : {&gateDetector_, &duckDetector_})
        detector->initialize(rate, kestal::VolumeTrackerMono::Mode::maximum);
    for (MixChan* bus : {&mixDry_, &mixEarly_, &mixReverb_, &mixOut_})
        bus->initialize(rate, maxFrames);

    // These have no initialize call, so assigning a fresh object clears the old filter memory.
    upsampler_ = {};
    downsampler_ = {};
    vintageMono_ = {};
    vintageDry_ = earlyTone_ = {};
    earlyShelf_ = zarvo::biquadOnePoleHighShelfMatching(earlyShelfHz, rate, earlyShelfDb);
    earlyReflections_.initialize(rate, maxSize);
    // The longest predelay plus two samples: 12002 at 48 kHz.
    predelay_.resize(int(rate * maxPredelaySeconds + 0.5f) + 2);
    inputDiffuser_.initialize(rate, maxFrames, maxDiffuserScale);
    tank_.initialize(rate, maxFrames, maxSize);

    shimmerHelper_.initialize(rate, maxFrames, ShimmerHelper::returnDelayFor(rate, maxFrames));
}

void SignalChain::applyParameters(const ParameterValues& values) {
    // An empty `lastValues_` equals no set of values, so the first block after a rebuild always
    // continues.
    if (values == lastValues_)
        return;

    lastValues_ = values;
    settings_ = deriveSettings(values, internalSampleRate_);
    const auto& vintage = settings_.vintage;
    for (Bitcrusher* crusher : {&earlyCrusher_, &reverbCrusher_})
        crusher->configure(vintage.crushRate, vintage.crushBits, vintage.crushing);
    // The tank must be configured before its damping is read for the measurement below. The two
    // readings stay in the record until the parameters change again.
    tank_.configure(settings_.tank);
    measurement_.resonanceFlags = tank_.damping().resonanceFlags;
    measurement_.decayEstimate = tank_.damping().decayEstimate;
}

} // namespace tarsin
