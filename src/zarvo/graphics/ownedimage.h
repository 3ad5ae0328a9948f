#pragma once

#include "vexim/heap.h"
#include "zarvo/graphics/imageref.h"

#include <cstddef>
#include <utility>

namespace zarvo {

/// An image that owns its pixels, and is its own view: it goes wherever an `ImageRef` does. It can be
/// moved but not copied. Exists for every record of pixels.h.
template <class Pixel>
class OwnedImage : public ImageRef<Pixel> {
public:
    OwnedImage() = default;
    OwnedImage(int newWidth, int newHeight) { size(newWidth, newHeight); }

    /// Takes over pixels without a copy: `view` lies in `allocation`.
    OwnedImage(ImageRef<Pixel> view, vexim::HeapBlock allocation)
        : ImageRef<Pixel>(view), allocation_(std::move(allocation)) {}

    OwnedImage(OwnedImage&& other) noexcept { swap(other); }
    OwnedImage& operator=(OwnedImage&& other) noexcept {
        OwnedImage(std::move(other)).swap(*this);
        return *this;
    }

    /// Lays the image out anew, with `border` spare pixels all around and `trailingSamples` more after
    /// each row. Every row starts on a multiple of `rowAlignment` bytes. Asking for the present layout
    /// keeps the pixels; after any other call they are all zero.
    void size(int newWidth, int newHeight, int border = 0, int rowAlignment = 1, int trailingSamples = 0);

    /// Where `area` touches an edge of the image, repeats the edge's pixels into the border.
    void replicateBordersTouching(Box area);

    ImageRef<Pixel> toRef() { return *this; }
    ImageRef<const Pixel> toRef() const { return *this; }

    int border() const { return border_; }
    int rightBorder() const { return rightBorder_; }

private:
    void swap(OwnedImage& other) noexcept {
        std::swap<ImageRef<Pixel>>(*this, other);
        std::swap(allocation_, other.allocation_);
        std::swap(border_, other.border_);
        std::swap(rightBorder_, other.rightBorder_);
    }

    vexim::HeapBlock allocation_;
    int border_ = 0;
    int rightBorder_ = 0;
};

} // namespace zarvo
