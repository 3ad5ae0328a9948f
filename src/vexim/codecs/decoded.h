#pragma once

#include "vexim/heap.h"
#include "vexim/types.h"

namespace vexim {

/// What a codec hands to its loader: rows from the top down, with no padding.
struct DecodedPixels {
    HeapBlock pixels;
    PixelType type = PixelType::unknown;
    int width = 0;
    int height = 0;
    float pixelAspectRatio = unknownMeasure;
    float resolutionDPI = unknownMeasure;
};

} // namespace vexim
