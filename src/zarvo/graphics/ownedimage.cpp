#include "zarvo/graphics/ownedimage.h"

#include "zarvo/core/memory.h"

#include <cstdint>

namespace zarvo {

namespace {

/// How many bytes `value` is short of a multiple of `alignment`.
std::size_t padding(std::uintptr_t value, int alignment) {
    return (alignment - value % alignment) % alignment;
}

} // namespace

template <class Pixel>
void OwnedImage<Pixel>::size(int newWidth, int newHeight, int border, int rowAlignment, int trailingSamples) {
    assert(newWidth >= 0 && newHeight >= 0 && border >= 0 && rowAlignment >= 1 && trailingSamples >= 0);
    const int rightBorder = border + trailingSamples;
    const std::size_t rowBytes = (std::size_t(border) + newWidth + rightBorder) * sizeof(Pixel);
    const std::ptrdiff_t newPitch = rowBytes + padding(rowBytes, rowAlignment);

    const bool sameLayout = this->bounds() == Box{0, 0, newWidth, newHeight} && this->pitch == newPitch &&
                            border_ == border && rightBorder_ == rightBorder &&
                            padding(std::uintptr_t(this->pixels), rowAlignment) == 0;
    if (allocation_ && sameLayout)
        return;

    allocation_.reset();
    allocation_ = vexim::allocateZeroed(newPitch * (newHeight + 2 * border) + rowAlignment - 1);
    if (!allocation_)
        onOutOfMemoryErrorNoGC();

    std::uint8_t* origin = allocation_.get() + border * (newPitch + sizeof(Pixel));
    origin += padding(std::uintptr_t(origin), rowAlignment);
    ImageRef<Pixel>::operator=({newWidth, newHeight, newPitch, reinterpret_cast<Pixel*>(origin)});
    border_ = border;
    rightBorder_ = rightBorder;
}

template <class Pixel>
void OwnedImage<Pixel>::replicateBordersTouching(Box area) {
    if (this->empty())
        return;
    const int left = area.x1 == 0 ? border_ : 0;
    const int right = area.x2 == this->width ? rightBorder_ : 0;
    const int above = area.y1 == 0 ? border_ : 0;
    const int below = area.y2 == this->height ? border_ : 0;

    for (int y = area.y1 - above; y < area.y2 + below; ++y) {
        const Pixel* nearest = this->scanline(std::clamp(y, 0, this->height - 1));
        Pixel* line = this->scanline(y);
        if (line != nearest)
            std::copy(nearest + area.x1, nearest + area.x2, line + area.x1);
        std::fill_n(line - left, left, nearest[0]);
        std::fill_n(line + this->width, right, nearest[this->width - 1]);
    }
}

template class OwnedImage<RGBA>;
template class OwnedImage<RGBA16>;
template class OwnedImage<L8>;
template class OwnedImage<L16>;
template class OwnedImage<Lf>;
template class OwnedImage<RGBf>;
template class OwnedImage<RGBAf>;

} // namespace zarvo
