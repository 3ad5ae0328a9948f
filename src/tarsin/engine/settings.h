#pragma once

#include "tarsin/engine/dattorro.h"
#include "tarsin/engine/diffuser.h"
#include "tarsin/engine/mixchan.h"
#include "tarsin/engine/parameters.h"

namespace tarsin {

/// The post EQ's low shelf. The editor draws its curve with the same Q.
inline constexpr double lowShelfQ = 0.375;

/// The parameters in the terms of the modules that they drive.
struct ChainSettings {
    struct Vintage {
        zarvo::BiquadCoeffs highPass;
        float crushRate, crushBits;
        bool crushing;
    };

    struct Dynamics {
        float thresholdDb;
        double mix;
    };

    struct Buses {
        MixChan::Levels dry, early, reverb, out;
    };

    double width;
    Vintage vintage;
    double driveGain;
    float saturation;
    int predelaySamples;
    float earlyDelayScale, earlyGainScale;
    DattorroInputDiffuser::Settings diffuser;
    DattorroTank::Settings tank;
    float shimmerSemitones, shimmerSend;
    zarvo::BiquadCoeffs lowShelf, highShelf;
    Dynamics gate, duck;
    Buses buses;
};

/// Where this rounds to single precision, the rounding is part of the sound.
ChainSettings deriveSettings(const ParameterValues& values, float sampleRate);

} // namespace tarsin
