#include "zarvo/widgets/discs.h"

#include "zarvo/widgets/painting.h"

#include <cmath>

namespace zarvo {

void blendDisc(ImageRef<RGBA> image, std::span<const Box> areas, const BlendedDisc& disc, RGBA color) {
    const float inner2 = disc.innerRadius * disc.innerRadius, outer2 = disc.radius * disc.radius;
    const int full = roundToInt(255 * disc.intensity);
    const Box reach{truncateToInt(std::floor(disc.x - disc.radius)),
                    truncateToInt(std::floor(disc.y - disc.radius)),
                    truncateToInt(std::ceil(disc.x + disc.radius)) + 1,
                    truncateToInt(std::ceil(disc.y + disc.radius)) + 1};
    for (const Box area : areas) {
        const Box shown = area.intersection(reach).intersection(image.bounds());
        forEachPixel({&shown, 1}, [&](int x, int y) {
            const float dx = float(x) - disc.x, dy = float(y) - disc.y, d2 = dx * dx + dy * dy;
            if (d2 >= outer2)
                return;
            const int weight =
                d2 < inner2 ? full
                            : roundToInt((1 - (d2 - inner2) / (outer2 - inner2)) * 255 * disc.intensity);
            image(x, y) = blendColor(color, image(x, y), saturateByte(weight));
        });
    }
}

} // namespace zarvo
