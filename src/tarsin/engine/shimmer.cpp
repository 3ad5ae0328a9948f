#include "tarsin/engine/shimmer.h"

#include "zarvo/dsp/rounding.h"

#include "zarvo/dsp/units.h"

#include <algorithm>
#include <cmath>

namespace tarsin {
namespace {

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

void ShimmerHelper::initialize(float sampleRate, int maxFrames) {
    gainSmoothing_ = zarvo::smoothingCoefficient(gainGlideSeconds, sampleRate);
    gain_ = 0;
    silenceCounter_ = silenceLimit_ = static_cast<std::int64_t>(restAfterSeconds * sampleRate);

    shifter_.initialize(sampleRate, 1, maxFrames, 1, 1);
    shifter_.prepare(quality);

    const float cutoffHz = std::min(lowPassHz, highestCutoff * sampleRate);
    highPass_ = zarvo::generateBiquad(zarvo::BiquadType::highPass, highPassHz, sampleRate, 0, highPassQ);
    lowPass_ = zarvo::generateBiquad(zarvo::BiquadType::lowPass, cutoffHz, sampleRate, 0, lowPassQ);
    highPassState_ = lowPassState_ = {};
}

void ShimmerHelper::nextBuffer(std::span<const double> inL, std::span<const double> inR,
                               std::span<float> output, float semitones, float gain) {
    // The send waits in `output`, so a block of rest finds its zeros already there.
    if (buildSend(inL, inR, output, gain))
        silenceCounter_ = 0;
    else if (silenceCounter_ < silenceLimit_)
        silenceCounter_ += std::ssize(output);
    else
        return;
    shift(output, semitones);
    bandLimit(output);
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
    shifter_.nextBuffer(inputs, static_cast<int>(send.size()), voices, 1, quality);
}

void ShimmerHelper::bandLimit(std::span<float> output) {
    const std::span<const float> shifted = shifter_.busOutput(0, 0);
    for (std::size_t i = 0; i < output.size(); ++i) {
        const double thinned = zarvo::roundToFloat(highPassState_.nextSample(-shifted[i], highPass_));
        output[i] = static_cast<float>(lowPassState_.nextSample(thinned, lowPass_));
    }
}

} // namespace tarsin
