#pragma once

// The two users of the modulated nest. Both allocate in `initialize` and nowhere else.

#include "kestal/dsp/stereo.h"
#include "tarsin/engine/fader.h"
#include "tarsin/engine/nest.h"

namespace tarsin {

/// The early-reflection bus: a nest for each channel.
class OrvaneEarlyReflections {
public:
    void initialize(float sampleRate, float maxScale);

    /// In place. At `width` 0 the channels sway a quarter period apart, at 1 together.
    void nextBuffer(std::span<kestal::StereoFrame> io, double delayScale, double gainScale, double width);

private:
    SchroederAllpassInterpolatedDelayRecursive3<kestal::StereoFrame> nest_;
    reflections::Oscillators oscillators_;
};

/// The diffusers inside the tank: four mono nests as lanes, each mixed with its input.
class OrvaneReflectionsMono {
public:
    using Lanes = zarvo::f64x4;

    /// Keeps the mix level.
    void initialize(float sampleRate, float maxScale);

    /// In place, with a delay scale for each frame. `mix` glides from 0 (untouched) to 1.
    void nextBuffer(std::span<Lanes> io, std::span<const Lanes> scale, const Lanes& gain, double mix);

private:
    SchroederAllpassInterpolatedDelayRecursive3<Lanes> nest_;
    reflections::Oscillators oscillators_;
    Fader mixLevel_;
};

} // namespace tarsin
