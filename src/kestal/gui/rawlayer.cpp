/*
 * Keeps a copy of the source fitted to the element and blends it over the raw image, with
 * resampling and blending both chosen by the same alpha convention.
 */
#include "kestal/gui/rawlayer.h"

#include "zarvo/widgets/painting.h"
#include "zarvo/widgets/pictures.h"

namespace kestal {

using namespace zarvo;

namespace {

void scaleSaturation(ImageRef<RGBA> image, float saturation) {
    for (int y = 0; y < image.height; ++y)
        for (RGBA& pixel : image.row(y)) {
            // The weights add up to 1, so greys keep their value. At saturation 2, the red of
            // (200, 100, 50) would be about 282 and is held at 255.
            const float luminance = 0.2126f * pixel.r + 0.7152f * pixel.g + 0.0722f * pixel.b;
            for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b})
                *channel = saturateByte(roundToInt((*channel - luminance) * saturation + luminance));
        }
}

} // namespace

void UIRawLayer::onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) {
    const auto& options = premultiplied ? resampling::premultiplied : resampling::straightAlpha;
    // Scales just a freshly fitted copy; doing so on each draw would compound the effect.
    if (fitPicture(resizedImage_, sourceImage_, width(), height(), options) && saturation != 1)
        scaleSaturation(resizedImage_, saturation);

    if (premultiplied)
        blendPremultiplied(rawImage, resizedImage_, areas);
    else
        blendStraight(rawImage, resizedImage_, areas);
}

} // namespace kestal
