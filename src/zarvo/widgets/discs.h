#pragma once

// Round shapes blended into colour layers, solid inside and fading out towards their edge.

#include "zarvo/graphics/imageref.h"

#include <span>

namespace zarvo {

struct BlendedDisc {
    float x, y;        ///< the centre, measured from pixels' indices
    float innerRadius; ///< full weight within
    float radius;      ///< no weight from here on
    float intensity = 1;
};

/// Blends `color` over the pixels of `areas` that the disc covers. Weights fall with the square of the
/// distance across the edge.
void blendDisc(ImageRef<RGBA> image, std::span<const Box> areas, const BlendedDisc& disc, RGBA color);

} // namespace zarvo
