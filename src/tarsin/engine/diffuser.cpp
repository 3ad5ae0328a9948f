/*
 * Smears the input through two chains of four allpasses whose gains follow the signal's
 * transients. Each block first measures a factor per frame from the untouched input, then
 * low-passes the signal in place, then runs both chains with that same factor. Buffers are sized
 * in initialize, which bounds both the block length and the delay scale.
 */
#include "tarsin/engine/diffuser.h"

#include "zarvo/core/portablemath.h"
#include "zarvo/dsp/units.h"

namespace tarsin {
namespace {

using zarvo::f32x4;
using Lanes = DiffuserAllpass::Lanes;

// The signal passes the same four delays twice, gently at first.
constexpr f32x4 delaySecondsPerScale{0.003817076f, 0.0038110279f, 0.010697221f, 0.0068875374f};
constexpr f32x4 gainsPerScale[]{{0.3439016f, 0.32726118f, 0.332808f, 0.2385124f},
                                {0.554776f, 0.527932f, 0.53688f, 0.38476402f}};
constexpr double delayGlideSeconds = 0.01;

constexpr double levelSeconds = 0.192, levelFloor = 0.0002;
constexpr double steadyCrestDb = 7.45; // gives a factor of 1
constexpr double leastFactor = 0.23, greatestFactor = 2.448;

// A one-pole filter closes further as the rate rises, so high rates get higher corners.
constexpr float highRate = 60000;

// Updates the state it is given and returns the new value. A pole of 0 lets x straight through;
// the nearer to 1, the slower it follows.
double lowPass(double& last, double x, double pole) {
    return last = (1 - pole) * x + pole * last;
}

} // namespace

void DiffuserAllpass::initialize(float sampleRate, double maxDelaySeconds) {
    delay_.resize(maxDelaySeconds * sampleRate);
    rate_ = sampleRate;
    glide_ = zarvo::smoothingCoefficient(delayGlideSeconds, sampleRate);
    started_ = false;
}

void DiffuserAllpass::nextBuffer(std::span<double> io, const Lanes& delaySeconds, const Lanes& gains,
                                 std::span<const double> factor) {
    zarvo::runWide([=, this, &delaySeconds, &gains] {
        const Lanes target = rate_ * delaySeconds;
        // The first block takes its delays at once; later ones glide from wherever the last block
        // ended.
        if (!std::exchange(started_, true))
            delaySamples_ = target;
        for (std::size_t i = 0; i < io.size(); ++i) {
            const Lanes delayed = delay_.read(zarvo::glide(delaySamples_, target, glide_));
            // An allpass puts out (1 - g * g) * delayed + g * x. The first term needs no present
            // input, so all four units compute it together, and only the second runs through them
            // in turn.
            const Lanes gain = factor[i] * gains, echoes = (1 - gain * gain) * delayed;
            const auto through = [&](int unit, double x) { return echoes[unit] + gain[unit] * x; };
            const double first = through(0, io[i]), second = through(1, first), third = through(2, second);
            // Each unit stores its own input, which is the output of the unit before it, less its
            // feedback. For the echoes to die away the gains must stay below 1: the largest, 0.555
            // times a factor of 2.448, allows a gain scale of up to about 0.73.
            delay_.feed(Lanes{io[i], first, second, third} - gain * delayed);
            io[i] = through(3, third);
        }
    });
}

void DattorroInputDiffuser::initialize(float sampleRate, int maxFrames, float maxScale) {
    // Lane 2 has the longest delay, so its length serves for all four.
    for (auto& allpass : allpasses_)
        allpass.initialize(sampleRate, maxScale * delaySecondsPerScale[2]);
    transientFactor_.resize(maxFrames);
    inputPole_ = zarvo::onePoleFeedback(sampleRate < highRate ? 20463 : 21567.7109375, sampleRate);
    factorPole_ = zarvo::onePoleFeedback(sampleRate <= highRate ? 7000 : 9056, sampleRate);
    levelPole_ = std::exp(-1 / (levelSeconds * sampleRate));
    lastInput_ = lastFactor_ = peakDb_ = 0;
    // A NaN or infinity would stay in the recursion for good, so it is the one thing that a
    // restart does clear.
    if (!std::isfinite(slowDb_))
        slowDb_ = 0;
}

void DattorroInputDiffuser::nextBuffer(std::span<double> io, const Settings& settings) {
    const std::span factor(transientFactor_.data(), io.size());
    // Has to come before the low-pass, which overwrites the input.
    measureTransients(io, factor, settings.sensitivity);
    for (double& x : io)
        x = lowPass(lastInput_, x, inputPole_);

    const auto delaySeconds = zarvo::convertLanes<Lanes>(settings.delayScale * delaySecondsPerScale);
    for (std::size_t i = 0; i < allpasses_.size(); ++i) {
        const auto gains = zarvo::convertLanes<Lanes>(settings.gainScale * gainsPerScale[i]);
        allpasses_[i].nextBuffer(io, delaySeconds, gains, factor);
    }
}

void DattorroInputDiffuser::measureTransients(std::span<const double> input, std::span<double> factor,
                                              double sensitivity) {
    for (std::size_t i = 0; i < input.size(); ++i) {
        // The floor keeps the logarithm finite: silence reads as about -74 dB.
        const double levelDb = zarvo::dbPerNeper * zarvo::portableLog(std::abs(input[i]) + levelFloor);
        lowPass(slowDb_, levelDb, levelPole_);
        // Jumps up with the level at once but falls as slowly as the slow level does, so the gap
        // between them shows how sudden an attack is.
        peakDb_ = std::max(levelDb, lowPass(peakDb_, levelDb, levelPole_));
        // At a sensitivity of 0.1, a gap of 17.45 dB gives a factor of 2, and no gap gives 0.255.
        // At 0 the factor is 1 whatever the signal does.
        const double raw = (peakDb_ - slowDb_ - steadyCrestDb) * sensitivity + 1;
        factor[i] = lowPass(lastFactor_, std::clamp(raw, leastFactor, greatestFactor), factorPole_);
    }
}

} // namespace tarsin
