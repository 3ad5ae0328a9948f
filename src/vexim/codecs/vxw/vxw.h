#pragma once

// VXW, a wavelet format that is coded one bit plane after another, so that any prefix of a file
// decodes to a whole but coarser picture. The editor's sky is one.

#include "zarvo/core/binary.h"

namespace vexim {

inline constexpr std::uint8_t vxwMagic = 0xA5;

enum class VXWColorMode { grey, yCoCgR, oklab, logl1 };
enum class VXWScanOrder { raster, snake, morton, hilbert };

/// The header. In the file it follows the magic byte as width - 1 (16 bits), height - 1 (16), colour
/// mode (2), levels - 1 (3), scan order (2) and chroma delay (1).
struct VXW_image_descriptor_t {
    VXWColorMode colorMode = VXWColorMode::grey;
    VXWScanOrder scanOrder = VXWScanOrder::raster;
    int width = 0;
    int height = 0;
    int levels = 0;           ///< of the wavelet
    bool chromaDelay = false; ///< the second and third plane start one pass later

    static constexpr int maxSide = 65535;
    static constexpr int levelLimit = 8;

    int planes() const { return colorMode == VXWColorMode::grey ? 1 : 3; }
    std::size_t planeSize() const { return std::size_t(width) * height; }

    /// The most levels that leave the coarsest one 8 samples on each side.
    int maxLevels() const {
        return std::min(int(std::bit_width(unsigned(std::min(width, height)))) - 3, levelLimit);
    }

    bool withinLimits() const {
        return width <= maxSide && height <= maxSide && levels >= 1 && levels <= maxLevels();
    }
};

enum class VXWStatus {
    ok = 0,
    outOfMemory = -1,
    invalidInput = -2,        ///< no header, no data after it, or a size without a destination
    destinationTooSmall = -3, ///< the size that is needed has been stored
    outsideLimits = -4,
};

/// Decodes to packed rows of grey or RGB bytes; `destination` is untouched unless the result is `ok`.
/// Call it first with a size of 0 to learn the size. `descriptor` is filled once the header is valid.
VXWStatus VXW_decode(zarvo::Bytes source, std::uint8_t* destination, std::size_t& destinationSize,
                     VXW_image_descriptor_t* descriptor = nullptr);

} // namespace vexim
