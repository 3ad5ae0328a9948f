#pragma once

#include <span>

#include "zarvo/graphics/pixels.h"

namespace zarvo {

/// How a fill meets the pixels below it. All but `sourceOver` pass over every row that the path
/// reaches, from side to side, and leave those rows opaque.
enum class CompositeOperation { sourceOver, add, subtract, lighten, darken };

/// Combines `source`, a fill painted over transparent black, into `destination`. Not for `sourceOver`,
/// which the blitters do themselves. `source` is padded to whole groups of four pixels.
void compositeRow(CompositeOperation operation, std::span<const RGBA> source, std::span<RGBA> destination);

} // namespace zarvo
