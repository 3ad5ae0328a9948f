#pragma once

#include "colors/types.h"

namespace colors {

/// `color` expressed in `target`. Channels outside 0..1 saturate in `rgba8` and wrap in `rgba16`.
Color toColorSpace(const Color& color, Colorspace target);

/// `color` as float RGBA, through which every conversion between two spaces passes.
/// A hue is rounded to a whole degree.
RGBAf convertToIntermediate(const Color& color);

} // namespace colors
