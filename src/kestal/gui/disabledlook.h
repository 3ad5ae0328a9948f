#pragma once

// How the conditional widgets look while their condition does not hold: colours of the control they build
// on, replaced for one draw and put back after it.

#include "zarvo/graphics/pixels.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace kestal {

/// A dark grey of the same brightness class: the sum is divided by four, not three.
constexpr zarvo::RGBA greyOf(zarvo::RGBA color) {
    const auto grey = std::uint8_t((color.r + color.g + color.b + 1) / 4);
    return {grey, grey, grey, color.a};
}

/// Puts the colours back when it goes.
class SwappedColors {
public:
    /// Each pair is a colour and what it shows as meanwhile.
    SwappedColors(bool swap, std::initializer_list<std::pair<zarvo::RGBA*, zarvo::RGBA>> replacements) {
        if (!swap)
            return;
        for (const auto& [color, replacement] : replacements)
            kept_.emplace_back(color, std::exchange(*color, replacement));
    }
    SwappedColors(const SwappedColors&) = delete;
    SwappedColors& operator=(const SwappedColors&) = delete;
    ~SwappedColors() {
        for (const auto& [color, original] : kept_)
            *color = original;
    }

private:
    std::vector<std::pair<zarvo::RGBA*, zarvo::RGBA>> kept_;
};

} // namespace kestal
