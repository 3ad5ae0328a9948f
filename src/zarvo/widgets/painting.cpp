#include "zarvo/widgets/painting.h"

namespace zarvo {

void fillEmissive(ImageRef<RGBA> diffuseLayer, Box rect, std::uint8_t emissive) {
    const Box shown = rect.intersection(diffuseLayer.bounds());
    forEachPixel({&shown, 1}, [&](int x, int y) { diffuseLayer(x, y).a = emissive; });
}

void fillTextInAreas(ImageRef<RGBA> image, std::span<const Box> areas, std::string_view text,
                     const TextStyle& style, float x, float y) {
    for (const Box area : areas)
        fillText(image.crop(area), style.font, text, style.sizePx, style.letterSpacingPx, style.color,
                 x - float(area.x1), y - float(area.y1), style.horizontal, style.vertical);
}

} // namespace zarvo
