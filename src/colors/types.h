#pragma once

#include <cstdint>
#include <variant>

namespace colors {

enum class Colorspace : std::int32_t { rgba8, rgba16, rgbaf32, hsla };

template <class Channel>
struct RGBAOf {
    Channel r, g, b, a;

    bool operator==(const RGBAOf&) const = default;
};

using RGBA8 = RGBAOf<std::uint8_t>;
using RGBA16 = RGBAOf<std::uint16_t>;
using RGBAf = RGBAOf<float>; ///< Nominally 0..1.

/// Hue in degrees; saturation, lightness and alpha nominally 0..1.
struct HSLA {
    float h, s, l, a;

    bool operator==(const HSLA&) const = default;
};

/// A colour in one of the four spaces, listed in the order of `Colorspace`. Nothing normalises it.
using Color = std::variant<RGBA8, RGBA16, RGBAf, HSLA>;

constexpr Colorspace colorspaceOf(const Color& color) {
    return static_cast<Colorspace>(color.index());
}

} // namespace colors
