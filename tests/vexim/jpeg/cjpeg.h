#pragma once

// JPEG files from an unrelated encoder.

#include "support/filter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vexim::jpeg {

using File = std::vector<std::uint8_t>;

/// A picture with the statistics of a photograph, as cjpeg encodes it with `options`: slow waves of colour
/// under hard edges and patches of grain.
inline File cjpeg(int width, int height, const std::string& options) {
    const std::string header = "P6 " + std::to_string(width) + " " + std::to_string(height) + " 255\n";
    File picture(header.begin(), header.end());
    std::mt19937 random(1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int grain = (x / 19 + y / 13) % 3 == 0 ? int(random() % 41) - 20 : 0;
            const int light = 128 + grain + ((x + 2 * y) / 29 % 2 ? 25 : -25);
            for (const double phase : {x * 0.09, y * 0.11 + 2, (x - y) * 0.05 + 4})
                picture.push_back(std::uint8_t(std::clamp(light + 85 * std::sin(phase), 0.0, 255.0)));
        }
    }
    return support::filterThrough("cjpeg " + options, picture);
}

} // namespace vexim::jpeg
