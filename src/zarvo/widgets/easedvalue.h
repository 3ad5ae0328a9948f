#pragma once

#include "zarvo/core/math.h"

#include <cmath>

namespace zarvo {

/// A look that glides towards its target, quickly at first, and comes to rest so that repaints stop:
///
///     if (animation_.approach(isDragged(), dt, animationTimeConstant))
///         setDirtyWhole();
class EasedValue {
public:
    constexpr explicit EasedValue(float start = 0) : value_(start) {}

    float value() const { return value_; }

    /// Answers whether the value has moved.
    [[nodiscard]] bool approach(float target, double dt, double ratePerSecond) {
        const float kept = clamp01(float(std::exp(-dt * ratePerSecond)));
        const float next = value_ * kept + target * (1 - kept);
        const bool moves = std::abs(next - value_) > smallestStep;
        if (moves)
            value_ = next;
        return moves;
    }

private:
    static constexpr float smallestStep = 0.001f;

    float value_;
};

} // namespace zarvo
