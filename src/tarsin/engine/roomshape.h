#pragma once

namespace tarsin {

/// What Size and Diffuse mean to the early reflections, the input diffuser and the tank.
struct RoomShape {
    float earlyDelayScale, earlyGainScale;
    float diffuserDelayScale, diffuserGainScale, diffuserSensitivity;
    float tankDiffusion, tankReflGain, tankReflScale, tankReflMix;
};

/// `size` runs from 1/3 to 3 and `diffuse` from 0 to 1.
RoomShape computeSizeDependentVariables(float size, float diffuse);

} // namespace tarsin
