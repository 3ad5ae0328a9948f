#pragma once

#include <vector>

#include "zarvo/canvas/canvas.h"

namespace zarvo {

inline constexpr RGBA black{0, 0, 0, 255};
inline constexpr RGBA white{255, 255, 255, 255};

/// A canvas on an image without a spare byte, so that the address sanitizer sees any overrun.
struct Picture {
    Picture(int width, int height, RGBA background = black)
        : pixels(std::size_t(width * height), background), image{width, height,
                                                                 width * std::ptrdiff_t(sizeof(RGBA)),
                                                                 pixels.data()} {
        canvas.initialize(image);
        canvas.fillStyle(white);
    }

    /// The area painted white on black, in pixels.
    double paintedArea() const {
        double area = 0;
        for (const RGBA pixel : pixels)
            area += pixel.r / 255.0;
        return area;
    }

    std::vector<RGBA> pixels;
    ImageRef<RGBA> image;
    Canvas canvas;
};

} // namespace zarvo
