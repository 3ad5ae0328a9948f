#pragma once

// The QOIX codec for 10-bit samples: operations of any even number of bits.

#include "vexim/codecs/raster.h"
#include "zarvo/core/binary.h"

namespace vexim {

/// Fills `image`, which names its size and a 16-bit type. Pixels that the stream leaves out repeat the
/// last one.
std::optional<DecodedPixels> qoi10b_decode(zarvo::Bytes stream, DecodedPixels image);

namespace qoi10b {

inline constexpr int sampleBits = 10;
inline constexpr int maxSample = (1 << sampleBits) - 1;
inline constexpr std::size_t minStreamSize = 5;

/// The leading bits of an operation.
struct Prefix {
    int code, length;
};

/// Green's difference from the prediction, then, in colour files, what red and blue differ by beyond
/// that, in one bit fewer each. All are in two's complement.
struct LumaOp {
    Prefix prefix;
    int greenBits;
};
inline constexpr LumaOp lumaOps[] = {{{0b10, 2}, 4}, {{0b0, 1}, 5}, {{0b110, 3}, 7}, {{0b11100, 5}, 9}};

/// A step of alpha, before another operation for the same pixel.
struct AlphaOp {
    Prefix prefix;
    int stepBits;
};
inline constexpr AlphaOp alphaOps[] = {{{0b11101, 5}, 5}, {{0b111110, 6}, 8}};

/// 3 bits of further repeats of the current pixel; after `longRunBase`, 8 bits that add to it.
inline constexpr Prefix opRun = {0b11110, 5};
inline constexpr int longRunBase = 7;

// Literals; in grey files one value stands for all three colours. A byte of ones ends the stream.
inline constexpr Prefix opGrey = {0xFC, 8};
inline constexpr Prefix opColor = {0xFD, 8};
inline constexpr Prefix opColorAndAlpha = {0xFE, 8};

/// Alpha stays that of the `current` pixel.
inline Pixel10 predict(Pixel10 current, RasterPosition<Pixel10> at) {
    if (!at.rowAbove)
        return current;
    const auto mean = [](int a, int b) { return std::uint16_t((a + b + 1) >> 1); };
    const Pixel10 above = at.rowAbove[at.x];
    return {mean(current.r, above.r), mean(current.g, above.g), mean(current.b, above.b), current.a};
}

} // namespace qoi10b
} // namespace vexim
