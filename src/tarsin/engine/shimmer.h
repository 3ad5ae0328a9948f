#pragma once

#include "varuz/pitchshift.h"
#include "zarvo/dsp/iir.h"

#include <cstdint>
#include <span>

namespace tarsin {

/// Makes the shimmer: the tank's output in mono, pitch-shifted and band-limited, to be fed back into it.
/// It rests, at next to no cost, once its send has been silent for a tenth of a second.
/// Audio thread only; allocates in `initialize` and nowhere else.
class ShimmerHelper {
public:
    void initialize(float sampleRate, int maxFrames);

    /// Writes all of `output`, which is as long as the inputs. `gain` is the linear send, and glides.
    void nextBuffer(std::span<const double> inL, std::span<const double> inR, std::span<float> output,
                    float semitones, float gain);

private:
    /// Returns whether any sample of `send` is not zero.
    bool buildSend(std::span<const double> inL, std::span<const double> inR, std::span<float> send,
                   double gain);
    void shift(std::span<const float> send, float semitones);
    void bandLimit(std::span<float> output);

    double gainSmoothing_ = 0;
    double gain_ = 0;
    varuz::PitchShifter shifter_;
    zarvo::BiquadCoeffs highPass_, lowPass_;
    zarvo::BiquadDelay highPassState_, lowPassState_;
    std::int64_t silenceCounter_ = 0;
    std::int64_t silenceLimit_ = 0;
};

} // namespace tarsin
