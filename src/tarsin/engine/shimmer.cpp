#include "tarsin/engine/shimmer.h"

#include "zarvo/dsp/rounding.h"

#include "zarvo/dsp/units.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace tarsin {
namespace {

constexpr float returnSeconds = 0.0029024943f; // 128 samples at 44.1 kHz
constexpr double gainGlideSeconds = 0.05;
constexpr double restAfterSeconds = 0.1;
constexpr double sendTrim = 0.745199978351593;
constexpr float octavesPerSemitone = 0.0833333f;

constexpr double highPassHz = 90;
constexpr double highPassQ = 0.5;
constexpr float lowPassHz = 9535.68f;
constexpr float lowPassQ = 0.098f;
constexpr float highestCutoff = 0.49f; // of the rate: past Nyquist the design is unstable

constexpr varuz::PitchShifter::QualitySettings quality{
    .overlap = 4,
    .tolerance = 0.002f,
    .spanSeconds = 0.017278f,
    .fftSizeFactor = 1,
    .octaveGainDb = -6,
    .transientGainDb = 155.37f,
    .horizontalGainDb = -87,
    .maxFrequency = 20000,
    .variant = varuz::Variant::second,
};

} // namespace

int ShimmerHelper::returnDelayFor(float sampleRate, int maxFrames) {
    return std::max(static_cast<int>(sampleRate * returnSeconds + 0.5f), maxFrames);
}

void ShimmerHelper::initialize(float sampleRate, int maxFrames, int returnDelay) {
    assert(returnDelay >= maxFrames);
    gainSmoothing_ = zarvo::smoothingCoefficient(gainGlideSeconds, sampleRate);
    gain_ = 0;
    silenceCounter_ = silenceLimit_ = static_cast<std::int64_t>(restAfterSeconds * sampleRate);

    // The output is read up to a block behind the delay, after the block has been taken.
    shifter_.initialize(sampleRate, 1, maxFrames, 1, 1, returnDelay + maxFrames);
    shifter_.prepare(quality);

    const float cutoffHz = std::min(lowPassHz, highestCutoff * sampleRate);
    highPass_ = zarvo::generateBiquad(zarvo::BiquadType::highPass, highPassHz, sampleRate, 0, highPassQ);
    lowPass_ = zarvo::generateBiquad(zarvo::BiquadType::lowPass, cutoffHz, sampleRate, 0, lowPassQ);
    highPassState_ = lowPassState_ = {};

    returnDelay_ = returnDelay;
    send_.assign(maxFrames, 0);
    // A stretch that was shifted is at least a rest's length of samples, and rests come between them.
    const std::int64_t span = std::int64_t(returnDelay) + maxFrames;
    stretches_.assign(static_cast<std::size_t>(2 * span / std::max<std::int64_t>(silenceLimit_, 1) + 4), {});
    firstStretch_ = numStretches_ = 0;
    // What returns before the tank has given anything is silence.
    addStretch(returnDelay, true);
}

void ShimmerHelper::addReturn(std::span<double> send) {
    std::size_t done = 0;
    while (done < send.size() && numStretches_ > 0) {
        Stretch& stretch = stretches_[firstStretch_];
        const auto count = static_cast<std::size_t>(
            std::min<std::int64_t>(stretch.length, static_cast<std::int64_t>(send.size() - done)));
        const std::span<double> part = send.subspan(done, count);
        if (stretch.resting)
            for (double& x : part)
                x += 0.0f; // which makes a -0 a 0, as adding any returned sample does
        else
            addShifted(part);
        done += count;
        if ((stretch.length -= static_cast<std::int64_t>(count)) == 0) {
            firstStretch_ = (firstStretch_ + 1) % stretches_.size();
            --numStretches_;
        }
    }
    // The samples held are the delay, which is at least a block.
    assert(done == send.size());
}

void ShimmerHelper::nextBuffer(std::span<const double> inL, std::span<const double> inR, float semitones,
                               float gain) {
    const std::span<float> send = std::span(send_).first(inL.size());
    bool resting = false;
    if (buildSend(inL, inR, send, gain))
        silenceCounter_ = 0;
    else if (silenceCounter_ < silenceLimit_)
        silenceCounter_ += std::ssize(send);
    else
        resting = true;
    addStretch(std::ssize(send), resting);
    if (!resting)
        shift(send, semitones);
    // The next block reads the first of the samples held, which are a delay's worth: what was taken up
    // to a delay before its last sample.
    assert(samplesHeld() == returnDelay_);
    const auto frames = static_cast<int>(send.size());
    shifter_.workAhead(returnDelay_ - frames + 1, frames);
}

void ShimmerHelper::addStretch(std::int64_t length, bool resting) {
    if (length == 0)
        return;
    if (numStretches_ > 0) {
        Stretch& last = stretches_[(firstStretch_ + numStretches_ - 1) % stretches_.size()];
        if (last.resting == resting) {
            last.length += length;
            return;
        }
    }
    // The ring was made for the most stretches that the samples held can be cut into.
    assert(numStretches_ < stretches_.size());
    stretches_[(firstStretch_ + numStretches_++) % stretches_.size()] = {length, resting};
}

std::int64_t ShimmerHelper::samplesHeld() const {
    std::int64_t held = 0;
    for (std::size_t s = 0; s < numStretches_; ++s)
        held += stretches_[(firstStretch_ + s) % stretches_.size()].length;
    return held;
}

bool ShimmerHelper::buildSend(std::span<const double> inL, std::span<const double> inR, std::span<float> send,
                              double gain) {
    if (gain == 0 && gain_ == 0) {
        std::ranges::fill(send, 0.0f);
        return false;
    }
    bool sounding = false;
    for (std::size_t i = 0; i < send.size(); ++i) {
        gain_ += (gain - gain_) * gainSmoothing_;
        send[i] = static_cast<float>(zarvo::roundToFloat((inL[i] + inR[i]) * 0.5) * (sendTrim * gain_));
        sounding |= send[i] != 0;
    }
    return sounding;
}

void ShimmerHelper::shift(std::span<const float> send, float semitones) {
    const auto ratio = static_cast<float>(std::exp2(static_cast<double>(semitones * octavesPerSemitone)));
    const varuz::PitchShifter::VoiceInfo voices[] = {{.pitchRatio = {ratio, ratio}}};
    const float* const inputs[] = {send.data()};
    shifter_.push(inputs, static_cast<int>(send.size()), voices, 1, quality);
}

/// Band-limits the next of the shifted samples into `send`.
void ShimmerHelper::addShifted(std::span<double> send) {
    shifter_.readOutput(static_cast<int>(send.size()));
    const std::span<const float> shifted = shifter_.busOutput(0, 0);
    for (std::size_t i = 0; i < send.size(); ++i) {
        const double thinned = zarvo::roundToFloat(highPassState_.nextSample(-shifted[i], highPass_));
        send[i] += static_cast<float>(lowPassState_.nextSample(thinned, lowPass_));
    }
}

} // namespace tarsin
