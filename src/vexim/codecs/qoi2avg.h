#pragma once

// The QOIX codec for 8-bit colour: operations of whole bytes.

#include "vexim/codecs/raster.h"
#include "zarvo/core/binary.h"
#include "zarvo/core/lanes.h"

namespace vexim {

/// Fills `image`, which names its size and a type of 3 or 4 channels. Pixels that the stream leaves out
/// repeat the last one.
std::optional<DecodedPixels> qoix_decode(zarvo::Bytes stream, DecodedPixels image);

namespace qoi2avg {

/// The lowest first byte of each operation. A luma operation holds green's difference from the
/// prediction, then what red and blue differ by beyond that; all fields are stored with a bias.
enum Op {
    opLuma1 = 0x00,   ///< 3 + 2 + 2 bits
    opCached = 0x80,  ///< 6 bits: an entry of the cache
    opLuma2 = 0xC0,   ///< 5 + 4 + 4 bits
    opLuma3 = 0xE0,   ///< 7 + 6 + 6 bits
    opAlpha = 0xE8,   ///< 3 bits: a step of alpha, before another operation for the same pixel
    opRun = 0xF0,     ///< 3 bits: further repeats of the current pixel
    opLongRun = 0xF8, ///< 10 bits of them
    opGrey = 0xFC,
    opRGB = 0xFD,
    opRGBA = 0xFE,
    opEndRow = 0xFF,
};

/// Every luma or literal operation writes its pixel to the next entry, round and round.
inline constexpr int cacheSize = 64;

/// No operation starts in the last bytes of a stream.
inline constexpr std::size_t paddingSize = 4;

/// The one-byte operation's range for red and blue leans against green's sign.
constexpr int luma1Bias(int green) {
    return green < 0 ? 1 : 2;
}

/// A pixel in the first four lanes.
inline zarvo::u8x16 toLanes(Pixel8 pixel) {
    return zarvo::u8x16(zarvo::u32x4{std::bit_cast<std::uint32_t>(pixel)});
}

inline Pixel8 toPixel(zarvo::u8x16 lanes) {
    return std::bit_cast<Pixel8>(zarvo::u32x4(lanes)[0]);
}

/// The median of left, above and left + above - corner, in a form that needs no wider lanes.
inline zarvo::u8x16 medianPredictor(zarvo::u8x16 left, zarvo::u8x16 above, zarvo::u8x16 corner) {
    const auto low = zarvo::minLanes(left, above), high = zarvo::maxLanes(left, above);
    return left + above - zarvo::minLanes(zarvo::maxLanes(corner, low), high);
}

/// Predicts the colours. Alpha stays that of the `current` pixel.
inline zarvo::u8x16 predict(zarvo::u8x16 current, RasterPosition<Pixel8> at) {
    if (!at.rowAbove)
        return current;
    constexpr zarvo::u8x16 colors = {255, 255, 255};
    const auto above = toLanes(at.rowAbove[at.x]) & colors;
    if (at.x == 0)
        return above | (current & ~colors);
    // With above and corner equal, as they are in the alpha lane, the median is the left value.
    return medianPredictor(current, above, toLanes(at.rowAbove[at.x - 1]) & colors);
}

} // namespace qoi2avg
} // namespace vexim
