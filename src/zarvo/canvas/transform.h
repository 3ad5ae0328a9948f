#pragma once

namespace zarvo {

/// A position or an offset on a canvas; y grows downwards.
struct Point {
    float x = 0, y = 0;

    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    constexpr Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    constexpr Point operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr bool operator==(const Point&) const = default;

    constexpr float cross(Point other) const { return x * other.y - y * other.x; }
    constexpr float squaredLength() const { return x * x + y * y; }

    /// The same offset, a quarter turn clockwise.
    constexpr Point perpendicular() const { return {-y, x}; }
};

/// An affine map from the caller's coordinates to pixels; the identity at first.
struct Transform2D {
    float a = 1, b = 0, c = 0;
    float d = 0, e = 1, f = 0;

    constexpr Point operator()(Point p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }

    constexpr void translate(float tx, float ty) {
        c += a * tx + b * ty;
        f += d * tx + e * ty;
    }

    constexpr void scale(float sx, float sy) {
        a *= sx;
        b *= sy;
        d *= sx;
        e *= sy;
    }
};

} // namespace zarvo
