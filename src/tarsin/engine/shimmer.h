#pragma once

#include "varuz/pitchshift.h"
#include "zarvo/core/vec.h"
#include "zarvo/dsp/iir.h"

#include <cstdint>
#include <span>

namespace tarsin {

/// Makes the shimmer: the tank's output in mono, pitch-shifted and band-limited, to be fed back into it
/// a fixed delay later. The pitch shifter works in hops, and a hop's output is due soon after its last
/// input, but it returns to the tank only after the delay: the hop's work is spread over the blocks in
/// between, so that no one block carries it.
/// It rests, at next to no cost, once its send has been silent for a tenth of a second.
/// Audio thread only; allocates in `initialize` and nowhere else.
class ShimmerHelper {
public:
    /// How long the shimmer takes to return to the tank: 2.9 ms, but at least a block, since a block's
    /// shimmer comes from that block's tank output.
    static int returnDelayFor(float sampleRate, int maxFrames);

    /// What the tank gives returns `returnDelay` samples later, which is at least `maxFrames`.
    void initialize(float sampleRate, int maxFrames, int returnDelay);

    /// Adds to `send`, the tank's input for the next block, the shimmer that returns in it.
    void addReturn(std::span<double> send);

    /// Takes the tank's output for the block that `addReturn` last served. `gain` is the linear send,
    /// and glides.
    void nextBuffer(std::span<const double> inL, std::span<const double> inR, float semitones, float gain);

private:
    /// Samples that rested all alike, or were all shifted.
    struct Stretch {
        std::int64_t length;
        bool resting;
    };

    /// Returns whether any sample of `send` is not zero.
    bool buildSend(std::span<const double> inL, std::span<const double> inR, std::span<float> send,
                   double gain);
    void shift(std::span<const float> send, float semitones);
    void addStretch(std::int64_t length, bool resting);
    std::int64_t samplesHeld() const;
    void addShifted(std::span<double> send);

    double gainSmoothing_ = 0;
    double gain_ = 0;
    varuz::PitchShifter shifter_;
    zarvo::BiquadCoeffs highPass_, lowPass_;
    zarvo::BiquadDelay highPassState_, lowPassState_;
    std::int64_t silenceCounter_ = 0;
    std::int64_t silenceLimit_ = 0;

    int returnDelay_ = 0;
    zarvo::Vec<float> send_;
    // The samples taken and not yet returned, `returnDelay_` of them at the start of every block, oldest
    // first, in a ring.
    zarvo::Vec<Stretch> stretches_;
    std::size_t firstStretch_ = 0, numStretches_ = 0;
};

} // namespace tarsin
