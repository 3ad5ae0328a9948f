#pragma once

// The QOIX codec for 8-bit grey: operations of whole nibbles.

#include "vexim/codecs/raster.h"
#include "zarvo/core/binary.h"

namespace vexim {

/// Fills `image`, which names its size and a type of 1 or 2 channels. Pixels that the stream leaves out
/// repeat the last one.
std::optional<DecodedPixels> qoiplane_decode(zarvo::Bytes stream, DecodedPixels image);

namespace qoiplane {

/// The lowest first nibble of each operation. Differences are stored with a bias.
enum Op {
    opDiff1 = 0,    ///< 3 bits: the difference from the prediction
    opDiff2 = 8,    ///< 5 bits of it
    opGrey = 10,    ///< 8 bits
    opAlpha = 11,   ///< 4 bits: a step of alpha before another operation; after 0, grey and alpha follow
    opRun = 12,     ///< up to two further repeats of the current pixel
    opLongRun = 15, ///< 8 bits: repeats beyond `longRunBase`, or `longRunToEnd`
};

inline constexpr int longRunBase = 3;
inline constexpr int longRunToEnd = 255;
inline constexpr std::size_t minStreamSize = 4;

inline int predict(Pixel8 current, RasterPosition<Pixel8> at) {
    return at.rowAbove ? (current.r + at.rowAbove[at.x].r + 1) >> 1 : current.r;
}

} // namespace qoiplane
} // namespace vexim
