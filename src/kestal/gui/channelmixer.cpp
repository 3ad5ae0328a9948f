/*
 * Recolours the drawn image in place, area by area, by putting each pixel's red, green and blue
 * through a matrix with offsets.
 */
#include "kestal/gui/channelmixer.h"

#include "zarvo/widgets/painting.h"

namespace kestal {

using namespace zarvo;

void UIChannelMixer::applyColorMatrix(ImageRef<RGBA> image) const {
    forEachPixel(std::array{image.bounds()}, [&](int x, int y) {
        RGBA& pixel = image(x, y);
        const float r = pixel.r, g = pixel.g, b = pixel.b;
        const auto row = [&](float fromR, float fromG, float fromB, float offset) {
            // Gains and offsets can leave the byte range, hence the saturation: 200 at gain 1 plus
            // an offset of 80 is 280.
            return saturateByte(roundToInt(fromR * r + fromG * g + fromB * b + offset));
        };
        pixel = {row(rFromR, rFromG, rFromB, rOffset), row(gFromR, gFromG, gFromB, gOffset),
                 row(bFromR, bFromG, bFromB, bOffset), pixel.a};
    });
}

void UIChannelMixer::onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) {
    if (!enabled)
        return;
    // The areas must not overlap, since a pixel in two of them would be mixed twice.
    for (const Box area : areas)
        applyColorMatrix(rawImage.crop(area.intersection(rawImage.bounds())));
}

} // namespace kestal
