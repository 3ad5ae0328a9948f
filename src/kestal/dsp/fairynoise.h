#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kestal {

/// A faint noise on the gain of two channels. Being a factor, it leaves silence silent.
/// Assign `{}` to seed it anew.
struct WhiteNoise {
    float amplitude = 1.3492929e-12f;
    std::array<std::uint32_t, 2> states{0xBEBEDECA, 0x9D6C9DB9};

    void nextBuffer(std::span<float> left, std::span<float> right) {
        for (std::size_t i = 0; i < left.size(); ++i) {
            left[i] *= nextGain(states[0]);
            right[i] *= nextGain(states[1]);
        }
    }

private:
    float nextGain(std::uint32_t& state) const {
        constexpr float toUnitRange = 2.32831004e-10f;
        state = state * 1664525 + 1013904223;
        return float(state) * toUnitRange * amplitude + (1 - 0.5f * amplitude);
    }
};

} // namespace kestal
