#pragma once

// From the units that people think in to the factors that the sample loops use.

#include <cmath>
#include <concepts>
#include <numbers>

namespace zarvo {

inline constexpr double nepersPerDb = 0.11512925464970228;
inline constexpr double dbPerNeper = 8.685889638065037;

/// In the precision of its argument. Minus infinity gives 0.
template <std::floating_point T>
T dbToGain(T db) {
    return std::exp(db * T(nepersPerDb));
}

/// The share of the remaining way that each step covers, for a time constant of `seconds`.
inline double smoothingCoefficient(double seconds, double stepsPerSecond) {
    return 1 - std::exp(-1 / (seconds * stepsPerSecond));
}

/// The pole of a first-order filter with its corner at `frequency`.
inline double onePoleFeedback(double frequency, double sampleRate) {
    return double(std::exp(-2 * std::numbers::pi_v<long double> * (frequency / sampleRate)));
}

/// One step of `state` towards `target`. Returns the new state.
template <class T, class Target>
T glide(T& state, Target target, double coefficient) {
    return state += (target - state) * coefficient;
}

} // namespace zarvo
