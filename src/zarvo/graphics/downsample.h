#pragma once

// The kernels that make one level of a mipmap from the level before it. Each fills `area` of `level`,
// which is half the size of `source`, rounded down, and writes nothing outside that area.

#include "zarvo/graphics/imageref.h"

namespace zarvo {

/// The rounded mean of two by two pixels.
void generateLevelBoxRGBA(ImageRef<RGBA> level, ImageRef<const RGBA> source, Box area);
void generateLevelBoxL16(ImageRef<L16> level, ImageRef<const L16> source, Box area);

/// Four by four pixels, weighted 1, 3, 3, 1 each way.
void generateLevelCubicRGBA(ImageRef<RGBA> level, ImageRef<const RGBA> source, Box area);
void generateLevelCubicL16(ImageRef<L16> level, ImageRef<const L16> source, Box area);

/// The mean of two by two pixels, whose colours are first squared, to be roughly linear in light, and
/// multiplied by their alpha.
void generateLevelBoxAlphaCovIntoPremulRGBA(ImageRef<RGBA> level, ImageRef<const RGBA> source, Box area);

} // namespace zarvo
