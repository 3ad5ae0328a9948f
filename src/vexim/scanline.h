#pragma once

// Conversion of rows between pixel types. Every conversion passes through an intermediate row with
// straight alpha. Floats outside 0 to 1 saturate on their way to integers, and NaN becomes 0.

#include "vexim/types.h"

namespace vexim {

/// `RGBA8` when both types have 8-bit samples that are not premultiplied, else `RGBAF32`.
/// Through `RGBA8` bytes only move, so grey is the red channel; otherwise it is the mean of the three.
PixelType intermediateTypeFor(PixelType source, PixelType target);

/// The rows of both functions must not overlap.
void convertToIntermediateScanline(PixelType sourceType, const std::uint8_t* source,
                                   PixelType intermediateType, std::uint8_t* intermediate, int width);
void convertFromIntermediate(PixelType intermediateType, const std::uint8_t* intermediate,
                             PixelType targetType, std::uint8_t* target, int width);

template <class Byte>
struct Scanlines {
    PixelType type;
    Byte* first;
    int pitch;
};

/// Converts `height` rows. When the types differ, `scratch` must hold one intermediate row.
void scanlinesConvert(Scanlines<const std::uint8_t> source, Scanlines<std::uint8_t> target, int width,
                      int height, std::uint8_t* scratch);

} // namespace vexim
