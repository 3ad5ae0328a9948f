#pragma once

#include <algorithm>
#include <cmath>

namespace zarvo {

/// The largest disc in the middle of an element, measured from the pixels' indices.
struct KnobDisc {
    float x, y, radius;

    static constexpr KnobDisc within(int width, int height) {
        const int side = std::min(width, height);
        // The disc starts on a whole pixel, so an odd spare pixel goes after it.
        const auto middleOf = [side](int extent) {
            const int before = (extent - side) / 2;
            return float(before) + float(side - 1) / 2;
        };
        return {middleOf(width), middleOf(height), float(side) / 2};
    }

    bool contains(int pixelX, int pixelY) const {
        return std::hypot(float(pixelX) - x, float(pixelY) - y) < radius;
    }
};

} // namespace zarvo
