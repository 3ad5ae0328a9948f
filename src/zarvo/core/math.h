#pragma once

#include <cmath>
#include <numbers>

namespace zarvo {

/// The same angle within [-pi, pi].
inline float normalizePhase(float radians) {
    return std::remainder(radians, 2 * std::numbers::pi_v<float>);
}

/// Limits to [0, 1]. NaN becomes 0.
template <class T>
constexpr T clamp01(T x) {
    return x > 0 ? (x < 1 ? x : T(1)) : T(0);
}

} // namespace zarvo
