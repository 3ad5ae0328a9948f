#pragma once

#include "vexim/kernels.h"

namespace vexim {

enum class ResizeLayout {
    oneChannel,
    fourChannels,      ///< four independent channels: the last is not coverage
    rgba,              ///< straight alpha: colours are weighted by it
    rgbaPremultiplied, ///< the colours are weighted already
};

enum class ResizeSamples {
    uint8,
    uint8Srgb, ///< filtered in linear light; an alpha channel is linear as it is
    uint16,
};

struct ResizeOptions {
    ResizeLayout layout;
    ResizeSamples samples;
    ResizeFilter filter = ResizeFilter::automatic;
    ResizeKernel customKernel = {}; ///< read for `ResizeFilter::custom` only
};

/// Rows of pixels, `pitch` bytes apart.
template <class Void>
struct PixelRows {
    Void* pixels;
    int width;
    int height;
    int pitch;
};

/// Resamples all of `source` into all of `target`; beyond its edges the source repeats its outermost
/// pixels. When the sizes are equal, the automatic filter copies the rows unchanged; every other filter
/// applies its kernel all the same.
/// Any number of threads may call this at once. It allocates, and is false when that fails or when
/// either image is empty.
bool resize(PixelRows<const void> source, PixelRows<void> target, const ResizeOptions& options);

} // namespace vexim
