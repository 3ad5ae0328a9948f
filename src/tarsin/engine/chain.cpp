// What the signal chain does with every block.

#include "tarsin/engine/chain.h"

namespace tarsin {
namespace {

// Above this host rate the chain runs at the host's own rate even with HQ on.
constexpr float highestOversampledRate = 96000;
constexpr double sendGain = 1 / 3.72, deEssing = 0.84;
constexpr float transformerBias = 0.7f, transformerMix = 1;

/// One NaN would stay in the feedback loops for good, as would a number that overflows in them.
double sanitized(float sample) {
    // A NaN fails the comparison too and so reaches the slow path. There 3e12 becomes 1e9, while
    // NaN and the infinities become 0.
    constexpr float loudest = 1e9f;
    if (std::abs(sample) <= loudest) [[likely]]
        return sample;
    return std::isfinite(sample) ? std::copysign(loudest, sample) : 0;
}

void track(kestal::VolumeTracker& tracker, std::span<const kestal::StereoFrame> bus,
           kestal::ReadIndex capture, FeedbackData::Bus& readings) {
    tracker.nextBuffer(bus, capture, readings.peak, readings.level);
}

} // namespace

const FeedbackData* SignalChain::process(const ParameterValues& values, std::span<const float* const> inputs,
                                         std::span<float* const> outputs, int frames) {
    // This must precede applyParameters: the settings are derived from the internal rate, and a
    // change of rate discards the remembered values so that they are derived again.
    setOversampling(values[paramHQ] != 0 && sampleRate_ <= highestOversampledRate ? 2 : 1, maxFrames_);
    applyParameters(values);

    const Block block = beginBlock(frames);
    readInput(block, inputs);
    buildReverbSend(block);
    runEarlyReflections(block);
    runTank(block);
    shapeReverb(block);
    measureSpectrum(block);
    mixBuses(block);
    writeOutput(block, outputs);

    measurement_.sampleRate = internalSampleRate_;
    measurement_.numInputs = int(inputs.size());
    // The record is a member that later blocks overwrite, so the caller must use it before the
    // next call.
    return capture_ ? &measurement_ : nullptr;
}

SignalChain::Block SignalChain::beginBlock(int hostFrames) {
    // From here on, buses are counted in internal frames: 128 host frames at a factor of 2 make
    // 256.
    const int n = factor_ * hostFrames;
    capture_ = advanceMeasurementClock(n);
    const auto& [hostInput, dry, early, reverb, send, tankL, tankR, gains, mono] = buffers_;
    return {hostInput.first(hostFrames),
            dry.first(n),
            early.first(n),
            reverb.first(n),
            send.first(n),
            tankL.first(n),
            tankR.first(n),
            gains.first(n),
            mono.first(n)};
}

/// The very first frame is measured, and then each that completes a period.
kestal::ReadIndex SignalChain::advanceMeasurementClock(int frames) {
    kestal::ReadIndex capture;
    if (uiCounter_ == clockNotStarted)
        capture = uiCounter_ = 0;
    uiCounter_ += frames;
    if (uiCounter_ >= uiPeriod_) {
        uiCounter_ %= uiPeriod_;
        // With a period of 800 and blocks of 256, the counter reaches 1024 in the fourth block and
        // wraps to 224. The period was completed at frame 256 - 224 - 1 = 31. If a block completes
        // several periods, only the last is measured.
        capture = frames - uiCounter_ - 1;
    }
    return capture;
}

void SignalChain::readInput(const Block& block, std::span<const float* const> inputs) {
    // With one input, front and back are the same channel, which then feeds both sides. There must
    // be at least one.
    const float *left = inputs.front(), *right = inputs.back();
    // The input is copied in full before any output is written, which is what lets the host pass
    // the same buffers for both.
    for (std::size_t i = 0; i < block.hostInput.size(); ++i)
        block.hostInput[i] = StereoFrame{sanitized(left[i]), sanitized(right[i])};
    upsampler_.nextBuffer(block.hostInput, block.dry);
}

void SignalChain::buildReverbSend(const Block& block) {
    const std::span send = block.send;
    for (std::size_t i = 0; i < send.size(); ++i)
        send[i] = (block.dry[i][0] + block.dry[i][1]) * sendGain;
    deEsser_.nextBuffer(send, deEssing);
    vintageMono_.nextBuffer(send, send, settings_.vintage.highPass);

    // The gains buffer is scratch space, filled here with the smoothed drive and reused later by
    // the gate and the ducker.
    driveSmoother_.nextBuffer(settings_.driveGain, block.gains);
    for (std::size_t i = 0; i < send.size(); ++i)
        send[i] *= block.gains[i];
    driveTransformer_.nextBuffer(send, settings_.saturation, transformerBias, transformerMix);

    // The early bus is taken from the dry one, so the predelay holds back the tank alone.
    for (double& x : send) {
        predelay_.feedSample(x);
        x = predelay_.sample(settings_.predelaySamples);
    }
}

void SignalChain::runEarlyReflections(const Block& block) {
    // Reads the dry bus but writes to the early one, because the ducker and the mix still need the
    // dry signal.
    vintageDry_.nextBuffer(block.dry, block.early, settings_.vintage.highPass);
    earlyReflections_.nextBuffer(block.early, settings_.earlyDelayScale, settings_.earlyGainScale,
                                 settings_.width);
    earlyTone_.nextBuffer(block.early, block.early, earlyShelf_);
    earlyCrusher_.nextBuffer(block.early);
}

void SignalChain::runTank(const Block& block) {
    // Closes the shimmer loop. What is added here comes from tank output of earlier blocks, as the
    // helper receives this block's output only after the tank has run. The tap lies ahead of the
    // shelves, gate and ducker, so they do not act on the loop.
    shimmerHelper_.addReturn(block.send);
    inputDiffuser_.nextBuffer(block.send, settings_.diffuser);
    tank_.nextBuffer(block.send, block.tankL, block.tankR);
    shimmerHelper_.nextBuffer(block.tankL, block.tankR, settings_.shimmerSemitones, settings_.shimmerSend);

    for (std::size_t i = 0; i < block.reverb.size(); ++i)
        block.reverb[i] = StereoFrame{block.tankL[i], block.tankR[i]};
}

void SignalChain::shapeReverb(const Block& block) {
    postEqLow_.nextBuffer(block.reverb, settings_.lowShelf);
    postEqHigh_.nextBuffer(block.reverb, settings_.highShelf);
    applyDynamics(block);
    reverbCrusher_.nextBuffer(block.reverb);
}

void SignalChain::applyDynamics(const Block& block) {
    FeedbackData::Dynamics &gate = measurement_.gate, &duck = measurement_.duck;
    // The detector runs before the gate, which works in place, so the meter shows the level that
    // enters it.
    gateDetector_.nextBuffer(block.reverb, capture_, gate.peak, gate.level);
    gate_.nextBuffer(block.reverb, block.gains, settings_.gate.thresholdDb, settings_.gate.mix);
    // Must be read now, since the ducker overwrites the gains buffer.
    if (capture_)
        gate.gain = float(block.gains[*capture_]);

    // The ducker is keyed by the dry bus as it is before its mix gain, so moving the dry level
    // does not change the ducking.
    duckDetector_.nextBuffer(block.dry, capture_, duck.peak, duck.level);
    duck_.nextBuffer(block.reverb, block.dry, block.gains, settings_.duck.thresholdDb, settings_.duck.mix);
    if (capture_)
        duck.gain = float(block.gains[*capture_]);
}

void SignalChain::measureSpectrum(const Block& block) {
    // Taken after the shelves, dynamics and crusher but before the reverb's mix gain, so the
    // spectrum does not follow that control.
    for (std::size_t i = 0; i < block.mono.size(); ++i)
        block.mono[i] = float(kestal::midOf(block.reverb[i]));
    spectrumGrab_.nextBuffer(block.mono, capture_.has_value(), capture_.value_or(0), measurement_.spectrumDb,
                             FeedbackData::spectrumLowestHz, FeedbackData::spectrumHighestHz);
}

/// Leaves the mix in the dry bus.
void SignalChain::mixBuses(const Block& block) {
    mixDry_.nextBuffer(block.dry, settings_.buses.dry);
    mixEarly_.nextBuffer(block.early, settings_.buses.early);
    mixReverb_.nextBuffer(block.reverb, settings_.buses.reverb);
    // The trackers must run between the gains and the sum: they read each bus after its own gain,
    // and the sum then replaces the dry bus.
    track(dryTracker_, block.dry, capture_, measurement_.dry);
    track(earlyTracker_, block.early, capture_, measurement_.early);
    track(reverbTracker_, block.reverb, capture_, measurement_.reverb);

    for (std::size_t i = 0; i < block.dry.size(); ++i)
        block.dry[i] = block.dry[i] + block.early[i] + block.reverb[i];
    mixOut_.nextBuffer(block.dry, settings_.buses.out);
}

void SignalChain::writeOutput(const Block& block, std::span<float* const> outputs) {
    const std::span output = downsampler_.nextBuffer(block.dry, factor_);
    const std::span left(outputs[0], output.size()), right(outputs[1], output.size());
    for (std::size_t i = 0; i < output.size(); ++i) {
        left[i] = float(output[i][0]);
        right[i] = float(output[i][1]);
    }
    outputNoise_.nextBuffer(left, right);

    // The captured frame is counted at the internal rate and the output at the host's: frame 201
    // at a factor of 2 is host frame 100.
    const auto hostCapture = capture_ ? kestal::ReadIndex(*capture_ / factor_) : std::nullopt;
    // Reads the downsampler's frames, not the host's buffers, so the added noise is not in the
    // reading.
    track(outputTracker_, output, hostCapture, measurement_.output);
}

} // namespace tarsin
