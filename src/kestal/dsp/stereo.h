#pragma once

#include "zarvo/core/lanes.h"
#include "zarvo/dsp/iir.h"

namespace kestal {

/// Left and right as two lanes, so that one operation serves both channels.
using StereoFrame = zarvo::f64x2;

using StereoBiquadDelay = zarvo::BasicBiquadDelay<StereoFrame>;

inline double midOf(StereoFrame frame) {
    return (frame[0] + frame[1]) * 0.5;
}

} // namespace kestal
