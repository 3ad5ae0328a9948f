#pragma once

#include "zarvo/graphics/pixels.h"
#include "zarvo/math/box.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <span>
#include <type_traits>

namespace zarvo {

/// A view of pixels that something else owns. As with `std::span`, a const view may still write:
/// `ImageRef<const RGBA>` is the one that only reads.
template <class Pixel>
struct ImageRef {
    using Value = std::remove_const_t<Pixel>;

    int width = 0;
    int height = 0;
    std::ptrdiff_t pitch = 0; ///< bytes from one row to the next
    Pixel* pixels = nullptr;  ///< pixel (0, 0)

    Box bounds() const { return {0, 0, width, height}; }
    bool empty() const { return bounds().empty(); }

    /// Unchecked, so that an image's border can be reached with indices outside it.
    Pixel* scanline(int y) const {
        using Byte = std::conditional_t<std::is_const_v<Pixel>, const std::byte, std::byte>;
        return reinterpret_cast<Pixel*>(reinterpret_cast<Byte*>(pixels) + y * pitch);
    }
    Pixel& operator()(int x, int y) const { return scanline(y)[x]; }
    std::span<Pixel> row(int y) const { return {scanline(y), std::size_t(width)}; }

    /// The view whose pixel (0, 0) is the corner of `area`, which must be empty or lie in the image.
    ImageRef crop(Box area) const {
        if (area.empty())
            return {};
        assert(bounds().contains(area));
        return {area.width(), area.height(), pitch, scanline(area.y1) + area.x1};
    }

    void fill(Value color) const {
        for (int y = 0; y < height; ++y)
            std::fill_n(scanline(y), width, color);
    }

    /// `target` has the same size and shares no pixel with this view.
    void copyTo(ImageRef<Value> target) const {
        assert(target.bounds() == bounds());
        for (int y = 0; y < height; ++y)
            std::copy_n(scanline(y), width, target.scanline(y));
    }

    operator ImageRef<const Value>() const requires(!std::is_const_v<Pixel>) {
        return {width, height, pitch, pixels};
    }
};

} // namespace zarvo
