#pragma once

#include "kestal/dsp/gainsmoother.h"
#include "kestal/dsp/stereo.h"
#include "zarvo/core/vec.h"

namespace tarsin {

/// One bus's gain and stereo width, both smoothed. Allocates in `initialize` and nowhere else.
class MixChan {
public:
    struct Levels {
        double gain = 1;
        double width = 1; ///< 0 is mono, 1 leaves the image alone, more widens it.
    };

    void initialize(float sampleRate, int maxFrames);

    void nextBuffer(std::span<kestal::StereoFrame> io, Levels target);

private:
    kestal::GainSmoother gainSmoother_, widthSmoother_;
    zarvo::Vec<double> gains_, widths_;
};

} // namespace tarsin
