#pragma once

#include "tarsin/engine/lanedelay.h"

#include <array>
#include <optional>

namespace tarsin {

/// Four allpasses in series. What they read does not depend on the present input, so they run as lanes.
class DiffuserAllpass {
public:
    using Lanes = zarvo::f64x4;

    void initialize(float sampleRate, double maxDelaySeconds);

    /// In place. The delays glide to their targets; each frame's gains are `gains` times its `factor`.
    void nextBuffer(std::span<double> io, const Lanes& delaySeconds, const Lanes& gains,
                    std::span<const double> factor);

private:
    InterpolatedDelay<Lanes> delay_;
    Lanes delaySamples_{};
    double rate_ = 0, glide_ = 0;
    bool started_ = false;
};

/// Smears the send before it enters the tank: sharp attacks strongly, steady sounds less.
/// Audio thread only; allocates in `initialize` and nowhere else.
class DattorroInputDiffuser {
public:
    struct Settings {
        float delayScale = 1, gainScale = 0;
        float sensitivity = 0; ///< How far the gains follow the transients, per dB.
    };

    /// Keeps the slow level, so that a restart does not take the music for one long attack.
    void initialize(float sampleRate, int maxFrames, float maxScale);

    void nextBuffer(std::span<double> io, const Settings& settings);

private:
    void measureTransients(std::span<const double> input, std::span<double> factor, double sensitivity);

    std::array<DiffuserAllpass, 2> allpasses_;
    zarvo::Vec<double> transientFactor_;
    double inputPole_ = 0, levelPole_ = 0, factorPole_ = 0;
    double lastInput_ = 0, lastFactor_ = 0;
    double peakDb_ = 0, slowDb_ = 0;
};

} // namespace tarsin
