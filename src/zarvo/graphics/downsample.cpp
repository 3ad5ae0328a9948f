/*
 * Halves an image in each direction, four level pixels at a time. `generate` walks the area,
 * `loadFootprint` gathers the source pixels under each quad, and a filter reduces them to one
 * quad. The exported functions only pick the footprint's side and the filter; `onBytes` and
 * `onValues` let the same integer filters serve both pixel formats.
 */
#include "zarvo/graphics/downsample.h"

#include "zarvo/graphics/quad.h"

#include <array>

namespace zarvo {

namespace {

/// The source pixels under a quad of the smaller level, in lanes that match the quad's.
template <int side>
using Footprint = std::array<std::array<u32x4, side>, side>;

template <int side, class Pixel>
[[gnu::always_inline]] inline Footprint<side> loadFootprint(ImageRef<const Pixel> source, int x, int y) {
    // Centres the footprint: level pixel x takes source columns 2x and 2x + 1 for a side of 2, and
    // 2x - 1 to 2x + 2 for a side of 4. Rows outside the source repeat its edge row.
    constexpr int reach = side / 2 - 1;
    Footprint<side> footprint;
#pragma GCC unroll 4
    for (int j = 0; j < side; ++j) {
        const auto row = source.row(std::clamp(2 * y - reach + j, 0, source.height - 1));
#pragma GCC unroll 2
        for (int i = 0; i < side; i += 2) {
            // Eight neighbouring pixels hold two columns for all four lanes: for x = 0 and a side
            // of 2, the even lanes are pixels 0, 2, 4, 6 and the odd ones 1, 3, 5, 7.
            const u32x4 first = loadQuad(row, 2 * x - reach + i);
            const u32x4 second = loadQuad(row, 2 * x - reach + i + quadWidth);
            footprint[j][i] = evenLanes(first, second);
            footprint[j][i + 1] = oddLanes(first, second);
        }
    }
    return footprint;
}

template <int side, class Pixel, class Kernel>
void generate(ImageRef<Pixel> level, ImageRef<const Pixel> source, Box area, Kernel kernel) {
    for (int y = area.y1; y < area.y2; ++y)
        for (int x = area.x1; x < area.x2; x += quadWidth)
            storeQuad(level.row(y).first(area.x2), x, kernel(loadFootprint<side>(source, x, y)));
}

// The two integer filters see each quad through `field`, which widens the channels that they sum.

constexpr auto box = [](const Footprint<2>& p, auto field) {
    return (field(p[0][0]) + field(p[0][1]) + field(p[1][0]) + field(p[1][1]) + 2) >> 2;
};

// The weights add up to 8 each way and 64 in all, hence the shift by 6, with 32 added to round. A
// byte channel peaks at 255 * 64 + 32 = 16352, which fits a 16-bit lane.
constexpr auto cubic = [](const Footprint<4>& p, auto field) {
    const auto weigh = [](auto a, auto b, auto c, auto d) { return a + 3 * (b + c) + d; };
    const auto row = [&](int j) {
        return weigh(field(p[j][0]), field(p[j][1]), field(p[j][2]), field(p[j][3]));
    };
    return (weigh(row(0), row(1), row(2), row(3)) + 32) >> 6;
};

template <class Filter>
constexpr auto onValues(Filter filter) {
    return [filter](const auto& footprint) { return filter(footprint, [](u32x4 quad) { return quad; }); };
}

template <class Filter>
constexpr auto onBytes(Filter filter) {
    return [filter](const auto& footprint) {
        const u16x8 redAndBlue = filter(footprint, [](u32x4 quad) { return u16x8(quad) & 0xFF; });
        const u16x8 greenAndAlpha = filter(footprint, [](u32x4 quad) { return u16x8(quad) >> 8; });
        return u32x4(redAndBlue | greenAndAlpha << 8);
    };
}

// Each pixel is weighted by its own alpha before the mean, so a transparent one adds no colour.
// One pixel of colour 255 and alpha 128 among three transparent ones gives 32 for both colour and
// alpha.
constexpr auto boxIntoPremultiplied = [](const Footprint<2>& p) {
    const auto unit = [](u32x4 quad, int channel) { return channelOf(quad, channel) * (1 / 255.0f); };
    const auto mean = [&](int channel) {
        const auto light = [&](u32x4 quad) {
            const f32x4 value = unit(quad, channel);
            return channel == alphaChannel ? value : value * value * unit(quad, alphaChannel);
        };
        const f32x4 sum = light(p[0][0]) + light(p[0][1]) + light(p[1][0]) + light(p[1][1]);
        return asChannel(sum * (0.25f * 255) + 0.5f, channel);
    };
    // Most of an editor does not glow.
    if (!anyLane((p[0][0] | p[0][1] | p[1][0] | p[1][1]) >> (8 * alphaChannel)))
        return u32x4{};
    return mean(0) | mean(1) | mean(2) | mean(alphaChannel);
};

} // namespace

void generateLevelBoxRGBA(ImageRef<RGBA> level, ImageRef<const RGBA> source, Box area) {
    generate<2>(level, source, area, onBytes(box));
}

void generateLevelBoxL16(ImageRef<L16> level, ImageRef<const L16> source, Box area) {
    generate<2>(level, source, area, onValues(box));
}

void generateLevelCubicRGBA(ImageRef<RGBA> level, ImageRef<const RGBA> source, Box area) {
    generate<4>(level, source, area, onBytes(cubic));
}

void generateLevelCubicL16(ImageRef<L16> level, ImageRef<const L16> source, Box area) {
    generate<4>(level, source, area, onValues(cubic));
}

void generateLevelBoxAlphaCovIntoPremulRGBA(ImageRef<RGBA> level, ImageRef<const RGBA> source, Box area) {
    generate<2>(level, source, area, boxIntoPremultiplied);
}

} // namespace zarvo
