#pragma once

// Simple shapes, drawn at once. Everything is clipped to the image, and a shape without area or
// outside the image draws nothing. `alpha` is an opacity from 0 to 1; blends change every channel.

#include "zarvo/graphics/imageref.h"

namespace zarvo {

/// Whole pixels, up to but not including the larger coordinates. The corners may come in any order.
void fillRectFloat(ImageRef<L16> image, int x1, int y1, int x2, int y2, L16 color, float alpha = 1);

/// With soft edges: pixel (i, j) covers the square from (i, j) to (i + 1, j + 1). A rectangle that lies
/// within one column or row fills it as a hairline.
void aaFillRectFloat(ImageRef<RGBA> image, float x1, float y1, float x2, float y2, RGBA color,
                     float alpha = 1);
void aaFillRectFloat(ImageRef<L16> image, float x1, float y1, float x2, float y2, L16 color, float alpha = 1);

/// Straight ramps, which arrive at their second colour just outside `rect`.
void verticalSlope(ImageRef<L16> image, Box rect, L16 top, L16 bottom);
void horizontalSlope(ImageRef<L16> image, Box rect, L16 left, L16 right);

// The round shapes measure from a pixel's index, not from its centre.

/// The piece of a ring from `angleStart` clockwise to `angleStop`, in radians from three o'clock.
void aaFillSector(ImageRef<RGBA> image, float x, float y, float rMin, float rMax, float angleStart,
                  float angleStop, RGBA color);

/// Solid up to `rMin` and fading out towards `rMax`; a `curvature` above 1 stays solid for longer.
void aaSoftDisc(ImageRef<L16> image, float x, float y, float rMin, float rMax, L16 color, float alpha = 1,
                float curvature = 1);

} // namespace zarvo
