#pragma once

// Shapes as distance fields: one description gives a shape's smooth edge, its bevel and its glow.
// y grows downwards, and angles turn clockwise from straight up, as a knob does.

#include <cmath>
#include <functional>
#include <numbers>

namespace artwork {

struct Point {
    double x = 0, y = 0;

    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(double factor) const { return {x * factor, y * factor}; }
    double dot(Point other) const { return x * other.x + y * other.y; }
    double length() const { return std::sqrt(dot(*this)); }
    double degrees() const { return std::atan2(x, -y) * 180 / std::numbers::pi; }
};

Point polar(double radius, double degrees);

struct Rect {
    double left = 0, top = 0, right = 0, bottom = 0;

    static Rect sized(double x, double y, double width, double height) {
        return {x, y, x + width, y + height};
    }
    Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
    Rect grown(double margin) const { return {left - margin, top - margin, right + margin, bottom + margin}; }
};

struct Shape {
    Rect bounds;
    std::function<double(Point)> distance; ///< to the edge; negative inside

    Shape grown(double margin) const;
    /// A line of the given width along the edge.
    Shape outline(double width) const;
};

Shape circle(Point centre, double radius);
Shape roundedBox(Rect box, double cornerRadius);
/// These two have round ends.
Shape line(Point from, Point to, double width);
Shape arc(Point centre, double radius, double fromDegrees, double toDegrees, double width);

/// A `fillet` above 0 rounds the corners where the two edges meet.
Shape unite(Shape a, Shape b, double fillet = 0);
Shape subtract(Shape a, Shape b, double fillet = 0);

/// Eases from 0 at `from` to 1 at `to`, which may lie either side of it.
double smoothStep(double from, double to, double x);

} // namespace artwork
