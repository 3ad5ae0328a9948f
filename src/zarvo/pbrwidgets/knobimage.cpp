/*
 * Decodes a strip of knob artwork and brings either of its two layouts into the form its tiles are
 * read in. loadKnobImage settles the pixel type and checks the shape before it constructs a
 * KnobImage, whose constructor then rewrites the pixels in place, once.
 */
#include "zarvo/pbrwidgets/knobimage.h"

namespace zarvo {

KnobImage::KnobImage(vexim::Image strip) : image_(std::move(strip)) {
    if (isLegacy())
        mergeLegacyAlphas();
    else
        premultiply();
}

void KnobImage::mergeLegacyAlphas() {
    const auto baseColor = tileAt<RGBA>(int(LegacyTile::baseColor));
    const auto material = tileAt<RGBA>(int(LegacyTile::material));
    const auto emissive = tile(LegacyTile::emissive);
    for (int y = 0; y < emissive.height; ++y)
        for (int x = 0; x < emissive.width; ++x) {
            baseColor(x, y).a = emissive(x, y).r;
            material(x, y).a = 255;
        }
}

// Adding 32768 rounds to the nearest value, and the largest sum, 65535 * 65535 + 32768, still fits
// in 32 bits.
void KnobImage::premultiply() {
    for (int index = 0; index < int(Tile::count); ++index)
        for (int y = 0; y < image_.height; ++y)
            for (RGBA16& pixel : tileAt<RGBA16>(index).row(y))
                for (std::uint16_t* channel : {&pixel.r, &pixel.g, &pixel.b})
                    *channel = std::uint16_t((std::uint32_t(*channel) * pixel.a + 32768) / 65535);
}

Owned<KnobImage> loadKnobImage(std::span<const std::uint8_t> data) {
    using namespace vexim;
    Image strip;
    if (!strip.loadFromMemory(data, LOAD_TO_RGB | LOAD_ADD_ALPHA | LOAD_TO_STRAIGHT))
        return nullptr;
    if (strip.type == PixelType::RGBAF32 && !strip.convertTo(PixelType::RGBA16))
        return nullptr;

    const int tiles =
        strip.type == PixelType::RGBA8 ? int(KnobImage::LegacyTile::count) : int(KnobImage::Tile::count);
    // A strip 64 high must be 320 wide with 8 bits, for five tiles, and 192 wide with 16 bits, for
    // three.
    return strip.width == tiles * strip.height ? mallocNew<KnobImage>(std::move(strip)) : nullptr;
}

} // namespace zarvo
