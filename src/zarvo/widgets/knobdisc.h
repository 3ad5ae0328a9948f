#pragma once

#include <algorithm>
#include <cmath>

namespace zarvo {

/// The largest disc in the middle of an element, measured from the pixels' indices.
struct KnobDisc {
    float x, y, radius;

    static constexpr KnobDisc within(int width, int height) {
        const int side = std::min(width, height);
        const auto middleOf = [side](int extent) { return float((extent - side) / 2) + float(side - 1) / 2; };
        return {middleOf(width), middleOf(height), float(side) / 2};
    }

    bool contains(int pixelX, int pixelY) const {
        return std::hypot(float(pixelX) - x, float(pixelY) - y) < radius;
    }
};

} // namespace zarvo
