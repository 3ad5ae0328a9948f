#pragma once

#include "vexim/image.h"
#include "zarvo/core/memory.h"
#include "zarvo/graphics/imageref.h"

#include <cstdint>
#include <span>

namespace zarvo {

/// The artwork of a knob with its pointer straight up: one row of square tiles, which knobs share.
/// The bit depth of the file tells its layout.
class KnobImage {
public:
    /// The BADAMA16 layout: 16 bits, each tile premultiplied by its own alpha.
    enum class Tile { baseColor, depth, material, count };

    /// Eight bits. The mask and the emissive strength are in red, the depth is grey. Loading moves the
    /// emissive strength into the base colour's alpha and makes the material opaque.
    enum class LegacyTile { mask, baseColor, depth, material, emissive, count };

    /// `strip` is in one of the layouts, with straight alpha.
    explicit KnobImage(vexim::Image strip);

    bool isLegacy() const { return image_.type == vexim::PixelType::RGBA8; }

    ImageRef<const RGBA16> tile(Tile which) const { return tileAt<RGBA16>(int(which)); }
    ImageRef<const RGBA> tile(LegacyTile which) const { return tileAt<RGBA>(int(which)); }

private:
    template <class Pixel>
    ImageRef<Pixel> tileAt(int index) const {
        const int side = image_.height;
        return {side, side, image_.pitch, reinterpret_cast<Pixel*>(image_.data) + index * side};
    }

    void mergeLegacyAlphas();
    void premultiply();

    vexim::Image image_;
};

/// Null when the data does not decode, or is no row of as many tiles as its layout has.
Owned<KnobImage> loadKnobImage(std::span<const std::uint8_t> data);

} // namespace zarvo
