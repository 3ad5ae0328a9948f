#pragma once

#include <algorithm>

namespace zarvo {

/// A rectangle of whole pixels. `x2` and `y2` lie just outside it.
struct Box {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    static constexpr Box rectangle(int x, int y, int width, int height) {
        return {x, y, x + width, y + height};
    }

    constexpr int width() const { return x2 - x1; }
    constexpr int height() const { return y2 - y1; }
    constexpr bool empty() const { return x2 <= x1 || y2 <= y1; }

    constexpr bool contains(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
    constexpr bool contains(Box other) const {
        return other.x1 >= x1 && other.x2 <= x2 && other.y1 >= y1 && other.y2 <= y2;
    }
    constexpr bool intersects(Box other) const { return !intersection(other).empty(); }

    /// The common area; when there is none, a box whose width or height is 0.
    constexpr Box intersection(Box other) const {
        const int left = std::max(x1, other.x1);
        const int top = std::max(y1, other.y1);
        return {left, top, std::max(left, std::min(x2, other.x2)), std::max(top, std::min(y2, other.y2))};
    }

    /// The smallest box around both. An empty box adds nothing.
    constexpr Box expand(Box other) const {
        if (empty() || other.empty())
            return empty() ? other : *this;
        return {std::min(x1, other.x1), std::min(y1, other.y1), std::max(x2, other.x2),
                std::max(y2, other.y2)};
    }

    constexpr Box translate(int dx, int dy) const { return {x1 + dx, y1 + dy, x2 + dx, y2 + dy}; }
    constexpr Box grow(int margin) const { return {x1 - margin, y1 - margin, x2 + margin, y2 + margin}; }

    constexpr bool operator==(const Box&) const = default;
};

} // namespace zarvo
