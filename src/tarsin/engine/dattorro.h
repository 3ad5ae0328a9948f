#pragma once

#include "tarsin/engine/damping.h"
#include "tarsin/engine/early.h"
#include "tarsin/engine/eq8.h"
#include "tarsin/engine/randomlfo.h"
#include "tarsin/engine/tailcomp.h"

namespace tarsin {

/// The late tail: a figure-eight plate after Dattorro. Its loop is four stages of
///
///     diffuser -> + input -> allpass -> line -> absorption -> compressor
///
/// and each output is seven taps into the lines and allpasses. A line is longer than any block, so the
/// stages do not wait for each other: they run as four lanes, and each part takes a whole block at a time.
/// Audio thread only; allocates in `initialize` and nowhere else.
class DattorroTank {
public:
    struct Settings {
        BandGains bandGains{};
        float decay = 1, size = 1; ///< 1 is 100 %.
        float diffusion = 0;
        float modRateHz = 0;
        float modDepth = 0; ///< In samples at the reference rate.
        float tailAmount = 0;
        float reflGain = 0, reflScale = 1, reflMix = 0; ///< Of the diffusers.
    };

    /// Below this rate the top band has no room, and the tank is silent.
    static constexpr float lowestRate = 40000;

    /// `maxFrames` is at most 1024. Follow it with `configure`.
    void initialize(float sampleRate, int maxFrames, float maxSize);

    /// Delays glide to a new size, while the taps and gains change at once.
    void configure(const Settings& settings);

    /// While the tank is silent, no flag is set and the estimate is NaN.
    const Damping& damping() const { return damping_; }

    /// The three buffers are equally long.
    void nextBuffer(std::span<const double> input, std::span<double> outL, std::span<double> outR);

private:
    using Lanes = zarvo::f64x4;

    void applyDamping();
    void modulate(std::size_t frames);
    void readLines(std::span<Lanes> output);
    void feedLines(std::span<const Lanes> signal, std::span<const double> input);
    void readTaps(int channel, std::span<double> output) const;

    float sampleRate_ = 0;
    Settings settings_;
    Damping damping_;

    OrvaneReflectionsMono diffusers_;
    InterpolatedDelay<Lanes> allpasses_;
    LaneDelay<Lanes> lines_;
    AbsorptionEQ absorption_;
    TailComp compressors_;

    RandomLfo lfos_;
    double depth_ = 0, size_ = 0, reflScale_ = 0;
    double depthGlide_ = 0, sizeGlide_ = 0;
    bool started_ = false;

    // A value for each frame of the block.
    zarvo::MergedAllocation memory_;
    std::span<Lanes> signal_, allpassDelays_, diffuserScales_;
    std::span<double> sizes_;
};

} // namespace tarsin
