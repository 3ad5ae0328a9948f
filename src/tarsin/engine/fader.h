#pragma once

#include "zarvo/dsp/units.h"

namespace tarsin {

/// How much of an effect is heard, from 0 to 1. It follows its target in 50 ms.
class Fader {
public:
    /// Keeps the level.
    void setSampleRate(double sampleRate) { glide_ = zarvo::smoothingCoefficient(0.05, sampleRate); }
    void clear() { level_ = 0; }

    /// Whether the effect is off and has faded out, so that it may rest.
    bool isIdle(double target) const { return target == 0 && level_ < 1e-7; }

    /// Advances by a sample, and mixes at the new level.
    template <class Wet, class Dry>
    Wet nextMix(double target, Wet wet, Dry dry) {
        zarvo::glide(level_, target, glide_);
        return level_ * wet + (1 - level_) * dry;
    }

private:
    double level_ = 0, glide_ = 0;
};

} // namespace tarsin
