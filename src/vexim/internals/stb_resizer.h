#pragma once

// All that depends on the version of stb's resizer.

#include "vexim/resize.h"

namespace vexim {

/// The kernels that stb brings along, `box` to `mitchell`.
ResizeKernel stbKernel(ResizeFilter filter);

bool stbResize(PixelRows<const void> source, PixelRows<void> target, ResizeLayout layout,
               ResizeSamples samples, ResizeKernel horizontal, ResizeKernel vertical);

} // namespace vexim
