#pragma once

#include "kestal/dsp/fairynoise.h"
#include "kestal/dsp/oversampling.h"
#include "kestal/dsp/undersampling.h"
#include "kestal/dsp/volumetracker.h"
#include "tarsin/engine/bitcrusher.h"
#include "tarsin/engine/deess.h"
#include "tarsin/engine/duckcomp.h"
#include "tarsin/engine/feedback.h"
#include "tarsin/engine/settings.h"
#include "tarsin/engine/shimmer.h"
#include "tarsin/engine/spectrumgrab.h"
#include "tarsin/engine/transformer.h"
#include "tarsin/engine/verbgate.h"
#include "zarvo/dsp/delayline.h"

namespace tarsin {

/// The whole effect. The input feeds three buses, which are summed:
///
///     dry
///     early:  high-pass -> reflections -> shelf -> crusher
///     reverb: mono -> de-esser -> high-pass -> drive -> predelay -> + shimmer -> diffuser -> tank
///             -> shelves -> gate -> ducker -> crusher
///
/// The shimmer is the tank's own output, shifted in pitch. Audio thread only. It allocates in the first
/// block after the rate, the largest block or HQ has changed, and that also ends the tail.
class SignalChain {
public:
    static constexpr int latencySamples = kestal::IIRDownsamplerNx::latencySamples;

    /// Records the host's setting, for the next block. With an unchanged one the tail carries on.
    void reset(float sampleRate, int maxFrames);

    /// One or two inputs and two outputs, which may be the same buffers, of at most `maxFrames` frames.
    /// Returns the measurement if one fell due in this block, else null.
    const FeedbackData* process(const ParameterValues& values, std::span<const float* const> inputs,
                                std::span<float* const> outputs, int frames);

private:
    using StereoFrame = kestal::StereoFrame;
    static constexpr int clockNotStarted = -1;

    /// The present block, as views of the work memory. Each bus is processed in place.
    struct Block {
        std::span<StereoFrame> hostInput, dry, early, reverb;
        std::span<double> send, tankL, tankR, gains;
        std::span<float> mono;
    };

    void setOversampling(int factor, int maxFrames);
    void initializeModules(int maxFrames);
    void layout(int maxFrames, int internalFrames);
    void applyParameters(const ParameterValues& values);

    Block beginBlock(int hostFrames);
    kestal::ReadIndex advanceMeasurementClock(int frames);
    void readInput(const Block& block, std::span<const float* const> inputs);
    void buildReverbSend(const Block& block);
    void runEarlyReflections(const Block& block);
    void runTank(const Block& block);
    void shapeReverb(const Block& block);
    void applyDynamics(const Block& block);
    void measureSpectrum(const Block& block);
    void mixBuses(const Block& block);
    void writeOutput(const Block& block, std::span<float* const> outputs);

    float sampleRate_ = 0, internalSampleRate_ = 0;
    int maxFrames_ = 0, lastMaxFrames_ = 0, factor_ = 0;
    std::optional<ParameterValues> lastValues_;
    ChainSettings settings_{};
    zarvo::MergedAllocation workMemory_;
    Block buffers_;

    kestal::IIRUpsamplerNx upsampler_;
    kestal::IIRDownsamplerNx downsampler_;
    kestal::WhiteNoise outputNoise_;

    Deess deEsser_;
    zarvo::BiquadDelay vintageMono_;
    kestal::GainSmoother driveSmoother_;
    Transformer driveTransformer_;
    zarvo::Delayline<double> predelay_;
    DattorroInputDiffuser inputDiffuser_;
    DattorroTank tank_;
    ShimmerHelper shimmerHelper_;
    kestal::InterpolatedBiquad postEqLow_, postEqHigh_;
    VerbGate gate_;
    DuckComp duck_;
    Bitcrusher reverbCrusher_;

    kestal::StereoBiquadDelay vintageDry_, earlyTone_;
    zarvo::BiquadCoeffs earlyShelf_;
    OrvaneEarlyReflections earlyReflections_;
    Bitcrusher earlyCrusher_;

    MixChan mixDry_, mixEarly_, mixReverb_, mixOut_;

    kestal::VolumeTracker dryTracker_, earlyTracker_, reverbTracker_, outputTracker_;
    kestal::VolumeTrackerMono gateDetector_, duckDetector_;
    SpectrumGrab spectrumGrab_;
    FeedbackData measurement_;
    int uiCounter_ = 0, uiPeriod_ = 0;
    kestal::ReadIndex capture_; // the frame of the present block that is measured
};

} // namespace tarsin
