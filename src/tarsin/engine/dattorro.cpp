/*
 * Runs the tank block by block, with one lane for each stage of the loop. A block first computes
 * its gliding sizes and delays, then reads all the lines, filters and compresses what came out,
 * hands it to the next lane, diffuses it, and only then feeds the allpasses and lines. The output
 * taps come last. Buffers set up in initialize carry the per-frame values between these steps, so
 * their order is fixed. Below the lowest rate nothing is allocated, and configure and nextBuffer
 * must both check for that before they touch a buffer.
 */
#include "tarsin/engine/dattorro.h"

#include <limits>

namespace tarsin {
namespace {

using zarvo::f64x4;
using zarvo::glide;

// The four stages, in the order of the loop.
constexpr f64x4 lineSeconds{DELAY_LENGTH_SECS[0], DELAY_LENGTH_SECS[1], DELAY_LENGTH_SECS[2],
                            DELAY_LENGTH_SECS[3]};
constexpr f64x4 inputGains{0.94, 0.97, 1, 0.81};
constexpr f64x4 allpassLengths{511, 1488, 791, 3010}; // at the reference rate
constexpr zarvo::f32x4 allpassGains{-0.7f, 0.5f, -0.7f, 0.5f};
constexpr f64x4 diffuserScales{0.78859689098, 0.80856031632, 1.21759183221, 1.24063705286};
constexpr f64x4 diffuserGains{1.23177, 1, 1.23177, 1};
constexpr RandomLfo firstLfos{
    .previous = {0.51385498046875, -0.458404541015625, 0, -0.9722900390625},
    .next = {-0.82427978515625, 0.216888427734375, -0.3448486328125, 0.696319580078125},
    .state = {2524885223, 465823161, 3554416254, 1495354192}};

// The middle two lines have each other's absorption filter. That is part of the sound.
constexpr std::array<int, numLines> laneOfFilter{0, 2, 1, 3};
// The sequence starts over from here in initialize instead of going on from the last run.
constexpr std::uint32_t crossoverSeed = 4;
constexpr float crossoverJitter = 0.1f;
constexpr double dcBlockerHz = 10;

constexpr double depthGlideSeconds = 0.03, sizeGlideSeconds = 0.22;
// Used only to size the allpass buffers. Nothing here clamps the depth setting to it, so the
// caller has to keep within it.
constexpr double deepestModulation = 0.008 * referenceRate;
constexpr double depthPerSize = 0.847, diffuserSwayPerDepth = 3.242098e-05;

enum class Source { line, allpass };

// The sign of the weight matters: taps from the allpasses, and some from the lines, are
// subtracted.
struct Tap {
    float weight;
    Source source;
    int lane;
    float position; // at the reference rate and a size of 1
};

// clang-format off
constexpr Tap taps[2][7]{
    {{ 0.527846f,  Source::line,    3, 1719.11f},
     { 0.7253017f, Source::line,    2, 3880.21f},
     { 0.5196626f, Source::line,    2,  229.794f},
     {-0.5925467f, Source::allpass, 3, 1549.62f},
     {-0.607547f,  Source::line,    0, 1555.28f},
     {-0.736f,     Source::allpass, 1,  146.149f},
     {-0.5100096f, Source::line,    1,  922.302f}},
    {{ 0.527846f,  Source::line,    1, 2215.32f},
     { 0.6447126f, Source::line,    0, 2834.67f},
     { 0.5196626f, Source::line,    0,  311.568f},
     {-0.5925467f, Source::allpass, 1, 1228.0f},
     {-0.607547f,  Source::line,    2, 2036.56f},
     {-0.736f,     Source::allpass, 3,  335.0f},
     {-0.5100096f, Source::line,    3,  146.509f}}};
// clang-format on

/// Hands each stage's output to the next one round the loop.
f64x4 passOn(f64x4 stages) {
    // Lane 0 receives lane 3, lane 1 receives lane 0, and so on, which closes the loop.
    return __builtin_shufflevector(stages, stages, 3, 0, 1, 2);
}

} // namespace

void DattorroTank::initialize(float sampleRate, int maxFrames, float maxSize) {
    sampleRate_ = sampleRate;
    // NaN marks the estimate as unknown. It stays that way below the lowest rate, where
    // applyDamping is not reached.
    damping_ = {.decayEstimate = std::numeric_limits<float>::quiet_NaN()};
    if (sampleRate < lowestRate)
        return;

    // All lanes are sized for the longest one: lane 3 among the allpasses, lane 0 among the lines.
    const double longestAllpass = (allpassLengths[3] + deepestModulation) * secondsPerReferenceSample;
    allpasses_.resize(longestAllpass * maxSize * sampleRate);
    lines_.resize(lineSeconds[0] * maxSize * sampleRate);
    diffusers_.initialize(sampleRate, maxSize);
    compressors_.initialize(sampleRate);

    absorption_.initialize(sampleRate, sampleRate > 60000 ? 48587 : 33377, dcBlockerHz);
    std::uint32_t seed = crossoverSeed;
    // The seed runs on from lane to lane in the order 0, 2, 1, 3, so the crossovers are drawn in
    // the order of the lines whose gains they will carry.
    for (const int lane : laneOfFilter)
        absorption_.setBandSplitCoeffs(lane, seed, crossoverJitter);

    lfos_ = firstLfos;
    depth_ = 0;
    depthGlide_ = zarvo::smoothingCoefficient(depthGlideSeconds, sampleRate);
    sizeGlide_ = zarvo::smoothingCoefficient(sizeGlideSeconds, sampleRate);
    // Makes the next block start at the configured size instead of gliding there, and makes
    // configure compute the damping even if the settings have not changed.
    started_ = false;

    memory_.layOut([&] {
        for (auto* buffer : {&signal_, &allpassDelays_, &diffuserScales_})
            *buffer = memory_.array<Lanes>(maxFrames, zarvo::wideAlignment);
        sizes_ = memory_.array<double>(maxFrames);
    });
}

void DattorroTank::configure(const Settings& settings) {
    const Settings last = std::exchange(settings_, settings);
    if (sampleRate_ < lowestRate)
        return;
    // Only these three settings enter the damping, so moving any other control does not recompute
    // the filters.
    if (!started_ || settings.bandGains != last.bandGains || settings.decay != last.decay ||
        settings.size != last.size)
        applyDamping();
}

void DattorroTank::applyDamping() {
    damping_ = computeDamping(settings_.bandGains, settings_.decay, settings_.size);
    for (int line = 0; line < numLines; ++line)
        absorption_.setGains(laneOfFilter[line], damping_.lineGains[line]);
}

void DattorroTank::nextBuffer(std::span<const double> input, std::span<double> outL, std::span<double> outR) {
    if (sampleRate_ < lowestRate) {
        std::ranges::fill(outL, 0);
        std::ranges::fill(outR, 0);
        return;
    }

    // A view of the buffer laid out for maxFrames, so a block must not be longer than that.
    const auto signal = signal_.first(input.size());
    const auto thresholds = zarvo::loadLanes<Lanes>(damping_.compressorThresholds.data());
    // Diffusion scales these gains as well as those of the allpasses in feedLines, so at 0 both
    // sets are 0.
    const Lanes reflGains = diffuserGains * double(settings_.reflGain) * double(settings_.diffusion);

    zarvo::runWide([=, this] {
        modulate(input.size());
        readLines(signal);
    });
    absorption_.nextBuffer(signal);
    compressors_.nextBuffer(signal, thresholds, settings_.tailAmount);
    // Up to here a lane holds the output of its own line, which is what the filters and thresholds
    // expect. From here on it holds the input of the stage it belongs to.
    zarvo::runWide(
        [=] { std::ranges::transform(signal, signal.begin(), [](Lanes x) { return passOn(x); }); });
    diffusers_.nextBuffer(signal, diffuserScales_, reflGains, settings_.reflMix);
    zarvo::runWide([=, this] {
        feedLines(signal, input);
        readTaps(0, outL);
        readTaps(1, outR);
    });
}

inline void DattorroTank::modulate(std::size_t frames) {
    // Without this the first block would glide up from a size of 0, and the delays would sweep
    // audibly.
    if (!std::exchange(started_, true)) {
        size_ = settings_.size;
        reflScale_ = settings_.reflScale;
    }
    const double rate = sampleRate_, lfoIncrement = settings_.modRateHz / rate;
    for (std::size_t i = 0; i < frames; ++i) {
        const Lanes lfos = lfos_.nextSample(lfoIncrement);
        const double depth = glide(depth_, settings_.modDepth, depthGlide_);
        const double size = sizes_[i] = glide(size_, settings_.size, sizeGlide_);
        const double reflScale = glide(reflScale_, settings_.reflScale, sizeGlide_);

        // Modulation grows a little less than size does: a size of 2 gives 1.847 times the depth,
        // a size of 0.5 gives 0.577 times.
        const double allpassDepth = ((size - 1) * depthPerSize + 1) * depth;
        allpassDelays_[i] = (allpassDepth * lfos + allpassLengths * size) * secondsPerReferenceSample * rate;
        // The sign is opposite to that of the allpasses, so a diffuser shortens while its lane's
        // allpass lengthens. The sway is slight: a depth of 16 moves the scale by about 0.05 %.
        diffuserScales_[i] = (1 - depth * diffuserSwayPerDepth * lfos) * reflScale * diffuserScales;
    }
}

// The lines have not been fed this block yet, so frame i finds its sample i + 1 nearer.
inline void DattorroTank::readLines(std::span<Lanes> output) {
    // The last frame of a 1024-frame block looks 1024 samples nearer, so the shortest line must
    // stay longer than the block. At 40 kHz and a size of 1 it has 4251 samples; a size below
    // about 0.24 would be too small.
    for (int i = 0; i < std::ssize(output); ++i)
        output[i] = lines_.readLinear(sampleRate_ * sizes_[i] * lineSeconds - double(i + 1));
}

inline void DattorroTank::feedLines(std::span<const Lanes> signal, std::span<const double> input) {
    const auto gains = zarvo::convertLanes<Lanes>(allpassGains * settings_.diffusion);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        // The allpass is read before it is fed, frame by frame, so its delay may be shorter than a
        // block, unlike that of a line.
        const AllpassStep<Lanes> step(signal[i] + inputGains * input[i], allpasses_.read(allpassDelays_[i]),
                                      gains);
        allpasses_.feed(step.toDelay);
        lines_.feed(step.output);
    }
}

inline void DattorroTank::readTaps(int channel, std::span<double> output) const {
    // Taps are added on top of each other, so the buffer has to start from zero.
    std::ranges::fill(output, 0);
    for (const Tap& tap : taps[channel]) {
        // Rounded to whole samples. Some taps lie nearer than a block is long, so they need the
        // frames that feedLines has just written.
        const auto delay = int(settings_.size * tap.position * secondsPerReferenceSample * sampleRate_ + 0.5);
        (tap.source == Source::line ? lines_ : allpasses_.ring()).addTap(output, tap.lane, delay, tap.weight);
    }
}

} // namespace tarsin
