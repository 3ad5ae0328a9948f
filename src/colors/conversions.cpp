/*
 * Converts colours between four spaces by way of float RGBA. toColorSpace returns a colour already
 * in the target space untouched; for others convertToIntermediate picks the toFloat overload that
 * fits the variant's content. The result is then packed into integers by mapChannels, turned into
 * HSLA by toHSLA, or returned as it is.
 */
#include "colors/conversions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace colors {
namespace {

template <class From, class Function>
auto mapChannels(RGBAOf<From> color, Function convert) {
    return RGBAOf<decltype(convert(color.r))>{convert(color.r), convert(color.g), convert(color.b),
                                              convert(color.a)};
}

/// `value` reduced into 0..period, with 0 for what is not a number.
float wrap(float value, float period) {
    if (!std::isfinite(value))
        return 0;
    // fmod keeps the sign of the value, so a negative remainder is lifted by one period: -30 with
    // a period of 360 becomes 330.
    const float remainder = std::fmod(value, period);
    return remainder < 0 ? remainder + period : remainder;
}

std::uint8_t saturateTo8Bits(float channel) {
    // The comparison is false for NaN, which thus becomes 0. The upper limit comes before the
    // cast, which is undefined for a float too large for the type.
    return static_cast<std::uint8_t>(channel > 0 ? std::min(channel * 255 + 0.5f, 255.0f) : 0);
}

std::uint16_t wrapTo16Bits(float channel) {
    return static_cast<std::uint16_t>(wrap(std::trunc(channel * 65535 + 0.5f), 65536));
}

template <class Channel>
RGBAf toFloat(RGBAOf<Channel> color) {
    return mapChannels(color,
                       [](Channel value) { return float(value) / std::numeric_limits<Channel>::max(); });
}

// Being no template, this overload wins for RGBAf; the template would divide by the largest float.
RGBAf toFloat(RGBAf color) {
    return color;
}

// The formula of CSS Color Module Level 4, which measures the hue in twelfths of a turn.
RGBAf toFloat(HSLA color) {
    const float hue = wrap(std::trunc(color.h + 360 + 0.5f), 360);
    const float amplitude = color.s * std::min(color.l, 1 - color.l);
    const auto channel = [&](float offset) {
        const float k = std::fmod(offset + hue / 30, 12.0f);
        return color.l - amplitude * std::max(-1.0f, std::min({k - 3, 9 - k, 1.0f}));
    };
    return {channel(0), channel(8), channel(4), color.a};
}

HSLA toHSLA(RGBAf color) {
    const auto [r, g, b, a] = color;
    const auto [low, high] = std::minmax({r, g, b});
    const float lightness = (low + high) / 2;
    const float chroma = high - low;
    const float headroom = std::min(lightness, 1 - lightness);
    // Grey has no hue. Channels outside 0..1 can also give a lightness of 0 or 1 with chroma left,
    // where the saturation would divide by zero.
    if (chroma == 0 || headroom == 0)
        return {0, 0, lightness, a};
    // The colour (1, 0, 0.5) gives -0.5 sixths, so -30 degrees, which wrap turns into 330.
    const float sixths = high == r   ? (g - b) / chroma
                         : high == g ? (b - r) / chroma + 2
                                     : (r - g) / chroma + 4;
    return {wrap(sixths * 60, 360), chroma / 2 / headroom, lightness, a};
}

} // namespace

RGBAf convertToIntermediate(const Color& color) {
    return std::visit([](auto components) { return toFloat(components); }, color);
}

Color toColorSpace(const Color& color, Colorspace target) {
    if (colorspaceOf(color) == target)
        return color;
    const RGBAf intermediate = convertToIntermediate(color);
    switch (target) {
    case Colorspace::rgba8: return mapChannels(intermediate, saturateTo8Bits);
    case Colorspace::rgba16: return mapChannels(intermediate, wrapTo16Bits);
    case Colorspace::hsla: return toHSLA(intermediate);
    case Colorspace::rgbaf32: break;
    }
    return intermediate;
}

} // namespace colors
