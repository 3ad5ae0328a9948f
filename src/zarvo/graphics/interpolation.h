#pragma once

// Interpolation along one axis of an image. Positions are continuous, with the centre of pixel i at
// i + 0.5, and the image repeats its outermost pixels beyond its edges.

#include <algorithm>
#include <array>
#include <cstddef>

namespace zarvo {

/// The pixels that a sample is mixed from, in ascending order, and the share of each.
template <std::size_t count>
struct Taps {
    std::array<int, count> index;
    std::array<float, count> weight;

    /// The weighted sum of `valueAt(index)`.
    template <class ValueAt>
    [[gnu::always_inline]] auto mix(ValueAt&& valueAt) const {
        auto sum = valueAt(index[0]) * weight[0];
#pragma GCC unroll 4
        for (std::size_t i = 1; i < count; ++i)
            sum += valueAt(index[i]) * weight[i];
        return sum;
    }
};

inline Taps<2> linearTaps(float position, int size) {
    const float x = std::max(0.0f, position - 0.5f);
    const int left = int(x);
    const float t = x - float(left);
    return {{std::min(left, size - 1), std::min(left + 1, size - 1)}, {1 - t, t}};
}

/// Catmull-Rom.
inline Taps<4> cubicTaps(float position, int size) {
    // Counted from one pixel further left, so that the first half pixel keeps a positive fraction.
    const float x = position + 0.5f;
    const int right = int(x);
    const float t = x - float(right);
    const auto at = [&](int offset) { return std::clamp(right + offset, 0, size - 1); };
    return {{at(-2), at(-1), at(0), at(1)},
            {((-0.5f * t + 1) * t - 0.5f) * t, (1.5f * t - 2.5f) * t * t + 1,
             ((-1.5f * t + 2) * t + 0.5f) * t, (0.5f * t - 0.5f) * t * t}};
}

} // namespace zarvo
