#pragma once

#include "vexim/heap.h"
#include "vexim/types.h"

#include <optional>

namespace vexim {

/// The codes of a `LayoutConstraints` word, taken apart.
struct LayoutCodes {
    int multiplicity, trailing, alignment, border;

    static LayoutCodes of(LayoutConstraints layout);
    LayoutConstraints packed() const;
};

/// Whether storage that meets `offered` also meets `requested`.
bool layoutSatisfies(LayoutConstraints offered, LayoutConstraints requested);

struct PixelStorage {
    HeapBlock block;
    std::uint8_t* firstScanline;
    int pitch;
    int layerOffset;
};

/// Storage that honours `layout`, after `bonusBytes` of scratch space at the start of the block.
/// Nothing when it would exceed the library's limits or cannot be had.
std::optional<PixelStorage> allocatePixelStorage(PixelType type, int layers, int width, int height,
                                                 LayoutConstraints layout, int bonusBytes = 0,
                                                 bool zeroFill = false);

} // namespace vexim
