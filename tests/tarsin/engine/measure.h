#pragma once

// An acoustician's instruments, for sound at 48 kHz.

#include "tarsin/engine/rig.h"
#include "zarvo/dsp/iir.h"

#include <numbers>

namespace tarsin::test {

inline constexpr double rate = 48000;

using Channel = std::vector<float>;

constexpr std::size_t frames(double seconds) {
    return std::size_t(seconds * rate + 0.5);
}

inline Sound tone(double hz, std::size_t length, double peak = 0.25) {
    Sound sound(length);
    for (std::size_t i = 0; i < length; ++i)
        sound.left[i] = sound.right[i] = float(peak * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
    return sound;
}

/// The mean power between two times.
inline double levelDb(const Channel& channel, double from, double to) {
    double energy = 0;
    for (std::size_t i = frames(from); i < frames(to); ++i)
        energy += double(channel[i]) * channel[i];
    return 10 * std::log10(energy / double(frames(to - from)));
}

inline Channel filtered(Channel channel, const zarvo::BiquadCoeffs& coeffs) {
    zarvo::BiquadDelay state;
    for (float& x : channel)
        x = float(state.nextSample(x, coeffs));
    return channel;
}

/// The band around `hz`, through three resonators.
inline Channel band(Channel channel, double hz, double q = 1) {
    for (int pass = 0; pass < 3; ++pass)
        channel = filtered(std::move(channel), generateBiquad(zarvo::BiquadType::bandPass, hz, rate, 0, q));
    return channel;
}

/// The time for 60 dB, from the fall of the backward-integrated energy between -5 and -35 dB.
inline double decaySeconds(const Channel& response) {
    std::vector<double> remaining(response.size() + 1);
    for (std::size_t i = response.size(); i-- > 0;)
        remaining[i] = remaining[i + 1] + double(response[i]) * response[i];
    const auto crossing = [&](double db) {
        return std::ranges::lower_bound(remaining, remaining[0] * std::pow(10, db / 10), std::greater());
    };
    return 2 * double(crossing(-35) - crossing(-5)) / rate;
}

/// What the wet buses make of a 10 ms burst.
inline Sound wetResponse(Rig& rig, double seconds) {
    rig.set({{paramAmount, 100}, {paramDry, off}});
    return rig.render(noise(frames(0.01), 0.5f).paddedTo(frames(seconds)));
}

/// Infinite if a sample is not finite.
inline float peakOf(const Sound& sound) {
    float peak = 0;
    for (const Channel* channel : {&sound.left, &sound.right})
        for (const float x : *channel)
            peak = std::max(peak, std::isnan(x) ? INFINITY : std::abs(x));
    return peak;
}

} // namespace tarsin::test
