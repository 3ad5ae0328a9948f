#pragma once

#include "vexim/errors.h"
#include "vexim/heap.h"
#include "vexim/types.h"

#include <cstddef>
#include <span>

namespace vexim {

class IOStream;

/// A decoded image, whose fields callers read directly. An operation that fails returns false,
/// makes `type` unknown and sets `error`; none ever ends the process.
/// An image belongs to one thread at a time, and separate images share nothing.
struct Image {
    PixelType type = PixelType::unknown;
    LayoutConstraints layoutConstraints = 0; ///< what the pixels were last allocated or declared for
    std::uint8_t* data = nullptr;            ///< the top row of the first layer, inside `allocation`
    HeapBlock allocation;
    int width = 0;
    int height = 0;
    int layerCount = 0;
    int pitch = 0;                             ///< bytes from a row to the next; negative when bottom-up
    int layerOffset = 0;                       ///< bytes from a layer to the next; 0 for a single layer
    const char* error = errors::uninitialized; ///< null after a success
    float pixelAspectRatio = unknownMeasure;
    float resolutionDPI = unknownMeasure;

    /// Replaces the image with the file in `bytes`, in the type and layout that `flags` ask for.
    bool loadFromMemory(std::span<const std::uint8_t> bytes, LoadFlags flags = 0);

    /// Converts the pixels to `target` in storage that satisfies `layout`; free when they already do.
    bool convertTo(PixelType target, LayoutConstraints layout = 0);

    /// Every constraint that the storage happens to satisfy. The image must have pixels.
    LayoutConstraints getAdHocLayoutConstraints() const;

    std::uint8_t* scanline(int y, int layer = 0) const {
        return data + std::ptrdiff_t(layer) * layerOffset + std::ptrdiff_t(y) * pitch;
    }

    /// Hands the pixels' block to the caller and leaves the image empty: read `data` first.
    HeapBlock disownData();

    /// Records a failure, and returns false for the caller to pass on.
    bool fail(const char* message);

    /// The format whose magic number is at the stream's position, which does not move.
    static ImageFormat identifyFormatFromStream(IOStream& stream);
};

} // namespace vexim
