/*
 * Turns a layout word into one heap block with room for scratch space, borders, padding and
 * alignment, and finds the top row's address in it. The word is unpacked into small codes, from
 * which the pitch follows; pitch, borders and layers then give the size. Limits are checked before
 * anything is allocated. A bottom-up request changes only the starting address and the sign of the
 * pitch, not the size.
 */
#include "vexim/internals/storage.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace vexim {
namespace {

template <class T>
T roundUp(T value, int multiple) {
    return (value + multiple - 1) / multiple * multiple;
}

bool within(int value, int limit) {
    return value >= 0 && value <= limit;
}

int pitchFor(int width, int pixelSize, LayoutCodes codes) {
    const int trailing = (1 << codes.trailing) - 1;
    // The right border is part of this padding. Width 5, border 1, multiplicity code 2 and no
    // trailing pixels give roundUp(6, 4) - 5 = 3. With 4-byte pixels and alignment code 4, the (1
    // + 5 + 3) * 4 = 36 bytes become a pitch of 48.
    const int padding = std::max(trailing, roundUp(width + codes.border, 1 << codes.multiplicity) - width);
    return roundUp((codes.border + width + padding) * pixelSize, 1 << codes.alignment);
}

} // namespace

LayoutCodes LayoutCodes::of(LayoutConstraints layout) {
    const auto code = [layout](LayoutConstraints mask) { return (layout & mask) >> std::countr_zero(mask); };
    return {code(LAYOUT_MULTIPLICITY), code(LAYOUT_TRAILING), code(LAYOUT_ALIGNMENT), code(LAYOUT_BORDER)};
}

LayoutConstraints LayoutCodes::packed() const {
    const auto bits = [](int code, LayoutConstraints mask) { return code << std::countr_zero(mask); };
    return LayoutConstraints(bits(multiplicity, LAYOUT_MULTIPLICITY) | bits(trailing, LAYOUT_TRAILING) |
                             bits(alignment, LAYOUT_ALIGNMENT) | bits(border, LAYOUT_BORDER));
}

bool layoutSatisfies(LayoutConstraints offered, LayoutConstraints requested) {
    constexpr LayoutConstraints masks[] = {LAYOUT_MULTIPLICITY, LAYOUT_TRAILING,  LAYOUT_ALIGNMENT,
                                           LAYOUT_BORDER,       LAYOUT_BOTTOM_UP, LAYOUT_TOP_DOWN,
                                           LAYOUT_NO_GAPS};
    // Fields are compared in place: a larger code is a stronger promise, and a requested flag must
    // be offered. A field that is not requested is 0 and passes.
    return std::ranges::all_of(masks, [=](int mask) { return (offered & mask) >= (requested & mask); });
}

std::optional<PixelStorage> allocatePixelStorage(PixelType type, int layers, int width, int height,
                                                 LayoutConstraints layout, int bonusBytes, bool zeroFill) {
    if (!within(layers, maxImageLayers) || !within(width, maxImageSide) || !within(height, maxImageSide))
        return std::nullopt;

    const LayoutCodes codes = LayoutCodes::of(layout);
    const int pixelSize = pixelTypeSize(type);
    const int alignment = 1 << codes.alignment;
    const int pitch = pitchFor(width, pixelSize, codes);
    const std::int64_t layerBytes = std::int64_t(pitch) * (height + 2 * codes.border);
    // The distance between layers is kept in an int; a single layer has none to keep.
    if (layers > 1 && layerBytes > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    // The last term is slack, since rounding the top row's address up can shift it by as much as
    // `alignment - 1` bytes.
    const std::int64_t size = layers * layerBytes + bonusBytes + alignment - 1;
    if (size > maxImageBytes)
        return std::nullopt;

    HeapBlock block = zeroFill ? allocateZeroed(size) : allocateArray(size);
    if (!block)
        return std::nullopt;

    const auto start = reinterpret_cast<std::uintptr_t>(block.get());
    // Skips the scratch space, the border rows above and the border pixels to the left, so that
    // the first real pixel is the aligned one. The pitch is a multiple of the alignment, so the
    // other rows follow suit.
    const std::uintptr_t afterBorder = start + bonusBytes + codes.border * (pitch + pixelSize);
    std::uint8_t* const topRow = block.get() + (roundUp(afterBorder, alignment) - start);
    PixelStorage storage{std::move(block), topRow, pitch, layers > 1 ? int(layerBytes) : 0};
    if (layout & LAYOUT_BOTTOM_UP) {
        // The top row is the last one in memory. With height 0 the address stays where it is.
        storage.firstScanline += std::int64_t(pitch) * std::max(height - 1, 0);
        storage.pitch = -pitch;
    }
    return storage;
}

} // namespace vexim
