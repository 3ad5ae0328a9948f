#pragma once

// Loaders for the image files that are built into the library. Such a file can only be damaged in a
// broken build, so one that does not decode ends the process: never pass these a file from outside.

#include "zarvo/graphics/ownedimage.h"

#include <cstdint>
#include <span>

namespace zarvo {

/// Eight bits with straight alpha, which is opaque where the file has none.
OwnedImage<RGBA> loadOwnedImage(std::span<const std::uint8_t> data);

/// The colours of one file, with the luminance of another of the same size as their alpha.
OwnedImage<RGBA> loadImageSeparateAlpha(std::span<const std::uint8_t> colorData,
                                        std::span<const std::uint8_t> alphaData);

OwnedImage<RGBA> loadImageWithFilledAlpha(std::span<const std::uint8_t> data, std::uint8_t alpha);

/// The channels of an 8-bit colour file are averaged, which gives it three times as many heights.
OwnedImage<L16> loadOwnedImageDepth(std::span<const std::uint8_t> data);

} // namespace zarvo
