#pragma once

// A quad is four pixels side by side, one to a lane: an `RGBA` with red in its lowest byte, an `L16`
// as its value. Quads may hang over either end of their row, so loops need no code for leftovers.

#include "zarvo/core/lanes.h"
#include "zarvo/graphics/pixels.h"

#include <algorithm>
#include <bit>
#include <span>

namespace zarvo {

inline constexpr int quadWidth = 4;
inline constexpr int alphaChannel = 3;

constexpr std::uint32_t toLane(RGBA pixel) {
    return std::bit_cast<std::uint32_t>(pixel);
}
constexpr std::uint32_t toLane(L16 pixel) {
    return pixel.l;
}

inline u32x4 loadQuad(const RGBA* pixels) {
    return loadLanes<u32x4>(pixels);
}
inline u32x4 loadQuad(const L16* pixels) {
    return u32x4(interleaveLow(u16x8(i64x2{loadLanes<std::int64_t>(pixels)}), u16x8{}));
}

/// Pixels `x` to `x + 3` of a row that repeats its outermost pixels for ever.
template <class Pixel>
[[gnu::always_inline]] inline u32x4 loadQuad(std::span<Pixel> row, int x) {
    const int last = int(row.size()) - 1;
    if (x >= 0 && x + quadWidth - 1 <= last) [[likely]]
        return loadQuad(row.data() + x);
    const auto at = [&](int lane) { return toLane(row[std::clamp(x + lane, 0, last)]); };
    return u32x4{at(0), at(1), at(2), at(3)};
}

/// Writes those of pixels `x` to `x + 3` that lie before the end of the row.
inline void storeQuad(std::span<RGBA> row, int x, u32x4 quad) {
    if (x + quadWidth <= int(row.size())) [[likely]]
        return storeLanes(row.data() + x, quad);
    for (int lane = 0; x + lane < int(row.size()); ++lane)
        row[x + lane] = std::bit_cast<RGBA>(std::uint32_t(quad[lane]));
}
inline void storeQuad(std::span<L16> row, int x, u32x4 quad) {
    if (x + quadWidth <= int(row.size())) [[likely]]
        return storeLanes(row.data() + x, i64x2(evenLanes(u16x8(quad), u16x8(quad)))[0]);
    for (int lane = 0; x + lane < int(row.size()); ++lane)
        row[x + lane].l = std::uint16_t(quad[lane]);
}

/// The values of an `L16` quad.
inline f32x4 toFloats(u32x4 quad) {
    return convertLanes<f32x4>(i32x4(quad));
}

/// One channel of an `RGBA` quad, from 0 to 255. Red is channel 0.
inline f32x4 channelOf(u32x4 quad, int channel) {
    return toFloats(quad >> (8 * channel) & 0xFF);
}

/// Truncates values from 0 to below 256 into their place in an `RGBA` quad.
inline u32x4 asChannel(f32x4 values, int channel) {
    return u32x4(convertLanes<i32x4>(values)) << (8 * channel);
}

/// The other way to fill the lanes: with the four channels of a single pixel.
inline f32x4 channelsOf(RGBA pixel) {
    return toFloats(u32x4(interleaveLow(widenLow(u8x16(u32x4{toLane(pixel)})), u16x8{})));
}
inline f32x4 channelsOf(RGBA16 pixel) {
    return toFloats(u32x4(interleaveLow(u16x8(i64x2{std::bit_cast<std::int64_t>(pixel)}), u16x8{})));
}
inline f32x4 channelsOf(L16 pixel) {
    return f32x4{float(pixel.l)};
}

} // namespace zarvo
