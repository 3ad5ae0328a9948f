#pragma once

// Small things that many widgets paint with.

#include "zarvo/graphics/font.h"
#include "zarvo/graphics/imageref.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

namespace zarvo {

/// Cuts towards zero. A script can make a length anything, so NaN gives 0, and sums of results cannot
/// overflow.
constexpr int truncateToInt(float value) {
    constexpr float limit = 1 << 24;
    return value == value ? int(std::clamp(value, -limit, limit)) : 0;
}

constexpr int roundToInt(float value) {
    return truncateToInt(value + 0.5f);
}

constexpr std::uint8_t saturateByte(int value) {
    return std::uint8_t(std::clamp(value, 0, 255));
}

/// A diffuse colour that glows `extra` more.
constexpr RGBA withMoreGlow(RGBA diffuse, int extra) {
    return {diffuse.r, diffuse.g, diffuse.b, saturateByte(diffuse.a + extra)};
}

/// Fills what of `rect` lies within the image.
template <class Pixel>
void fillBox(ImageRef<Pixel> image, Box rect, std::type_identity_t<Pixel> color) {
    image.crop(rect.intersection(image.bounds())).fill(color);
}

/// Sets how much `rect` of the diffuse layer glows, as far as it lies within it, and keeps its colours.
void fillEmissive(ImageRef<RGBA> diffuseLayer, Box rect, std::uint8_t emissive);

/// Calls `visit(x, y)` for every pixel of `areas`.
template <class Visit>
void forEachPixel(std::span<const Box> areas, Visit visit) {
    for (const Box area : areas)
        for (int y = area.y1; y < area.y2; ++y)
            for (int x = area.x1; x < area.x2; ++x)
                visit(x, y);
}

struct TextStyle {
    const Font& font;
    float sizePx;
    float letterSpacingPx;
    RGBA color;
    HorizontalAlignment horizontal = HorizontalAlignment::center;
    VerticalAlignment vertical = VerticalAlignment::center;
};

/// Draws one line of text at (x, y) of the image, touching nothing outside `areas`.
void fillTextInAreas(ImageRef<RGBA> image, std::span<const Box> areas, std::string_view text,
                     const TextStyle& style, float x, float y);

} // namespace zarvo
