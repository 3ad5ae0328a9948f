#pragma once

// Bringing a widget's artwork to the widget's size, and laying it over a layer.

#include "vexim/resize.h"
#include "zarvo/graphics/ownedimage.h"

#include <span>

namespace zarvo {

/// How each kind of artwork is resampled.
namespace resampling {

using vexim::ResizeFilter, vexim::ResizeLayout, vexim::ResizeOptions, vexim::ResizeSamples;

inline constexpr ResizeFilter crisp = ResizeFilter::mks2013_hs;
inline constexpr ResizeFilter faithful = ResizeFilter::mks2021;

/// Four bytes whose last is not coverage, as on the diffuse layer.
inline constexpr ResizeOptions channels{ResizeLayout::fourChannels, ResizeSamples::uint8, crisp};
inline constexpr ResizeOptions straightAlpha{ResizeLayout::rgba, ResizeSamples::uint8Srgb, crisp};
inline constexpr ResizeOptions premultiplied{ResizeLayout::rgbaPremultiplied, ResizeSamples::uint8Srgb,
                                             crisp};
inline constexpr ResizeOptions depth{ResizeLayout::oneChannel, ResizeSamples::uint16, faithful};

} // namespace resampling

/// Resamples all of `source` into all of `target`, or copies it when they are of one size: artwork drawn
/// at its widget's size is shown as drawn, whatever the kernel would make of it. Allocates.
template <class Pixel>
void resample(std::type_identity_t<ImageRef<const Pixel>> source, ImageRef<Pixel> target,
              const vexim::ResizeOptions& options) {
    if (source.width == target.width && source.height == target.height) {
        source.copyTo(target);
        return;
    }
    vexim::resize({source.pixels, source.width, source.height, int(source.pitch)},
                  {target.pixels, target.width, target.height, int(target.pitch)}, options);
}

/// Makes `resized` a copy of `source` in the given size, unless it has that size. Answers whether it did.
template <class Pixel>
bool fitPicture(OwnedImage<Pixel>& resized, std::type_identity_t<ImageRef<const Pixel>> source, int width,
                int height, const vexim::ResizeOptions& options) {
    const Box wanted{0, 0, std::max(width, 0), std::max(height, 0)};
    if (resized.bounds() == wanted)
        return false;
    resized.size(wanted.width(), wanted.height());
    resample(source, resized, options);
    return true;
}

/// Blend `areas` of a picture into the same areas of `layer`, on all four channels, by the picture's alpha.
void blendStraight(ImageRef<RGBA> layer, ImageRef<const RGBA> picture, std::span<const Box> areas);
void blendPremultiplied(ImageRef<RGBA> layer, ImageRef<const RGBA> picture, std::span<const Box> areas);

} // namespace zarvo
