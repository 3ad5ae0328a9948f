/*
 * Stretches the picture to the element's size and blends it, weighted by its own alpha, over what
 * the diffuse layer already holds.
 */
#include "kestal/gui/diffuselayer.h"

#include "zarvo/widgets/painting.h"
#include "zarvo/widgets/pictures.h"

namespace kestal {

using namespace zarvo;

void UIDiffuseLayer::onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16>, ImageRef<RGBA>,
                               std::span<const Box> areas) {
    fitPicture(resizedPicture_, picture_, width(), height(), resampling::channels);
    for (const Box area : areas) {
        const Box shown = area.intersection(diffuseLayer.bounds()).intersection(resizedPicture_.bounds());
        forEachPixel({&shown, 1}, [&](int x, int y) {
            const RGBA over = resizedPicture_(x, y);
            RGBA& pixel = diffuseLayer(x, y);
            pixel = blendColor(over, pixel, over.a);
            // Cleared even where the picture is fully transparent, so glow from below goes out
            // across the whole picture.
            pixel.a = 0;
        });
    }
}

} // namespace kestal
