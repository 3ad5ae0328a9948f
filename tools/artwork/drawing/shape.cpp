/*
 * Builds shapes as closures that return the distance to an edge, paired with bounds that limit
 * where a caller has to look. Combined shapes copy their parts into the closure and so can outlive
 * them. Bounds may be larger than the shape, but must not cut any of it off.
 */
#include "artwork/drawing/shape.h"

#include <algorithm>

namespace artwork {
namespace {

// Blends only where the distances differ by less than the fillet, and lowers the result by at most
// fillet / 4: a = b = 1 with fillet 2 gives 0.5. The test for overlap avoids 0 / 0 when the fillet
// is 0.
double smoothMin(double a, double b, double fillet) {
    const double overlap = std::max(fillet - std::abs(a - b), 0.0);
    return std::min(a, b) - (overlap > 0 ? overlap * overlap / (4 * fillet) : 0);
}

Rect around(Rect a, Rect b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

Rect at(Point p) {
    return {p.x, p.y, p.x, p.y};
}

} // namespace

Point polar(double radius, double degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    return Point{std::sin(radians), -std::cos(radians)} * radius;
}

Shape Shape::grown(double margin) const {
    // A negative margin shrinks the shape but keeps the old bounds.
    return {bounds.grown(std::max(margin, 0.0)),
            [inner = distance, margin](Point p) { return inner(p) - margin; }};
}

Shape Shape::outline(double width) const {
    return {bounds.grown(width / 2),
            [inner = distance, width](Point p) { return std::abs(inner(p)) - width / 2; }};
}

Shape circle(Point centre, double radius) {
    return {at(centre).grown(radius), [=](Point p) { return (p - centre).length() - radius; }};
}

Shape roundedBox(Rect box, double cornerRadius) {
    const Rect core = box.grown(-cornerRadius);
    const auto distance = [=](Point p) {
        const double dx = std::max(core.left - p.x, p.x - core.right);
        const double dy = std::max(core.top - p.y, p.y - core.bottom);
        // The length counts outside the core, the minimum inside it. The centre of a 10 by 10 box
        // with radius 2 gives 0 - 3 - 2 = -5.
        return Point{std::max(dx, 0.0), std::max(dy, 0.0)}.length() + std::min(std::max(dx, dy), 0.0) -
               cornerRadius;
    };
    return {box, distance};
}

Shape line(Point from, Point to, double width) {
    const auto distance = [=, along = to - from](Point p) {
        // The two ends must differ, as this divides by the squared length.
        const double t = std::clamp((p - from).dot(along) / along.dot(along), 0.0, 1.0);
        return (p - from - along * t).length() - width / 2;
    };
    return {around(at(from), at(to)).grown(width / 2), distance};
}

Shape arc(Point centre, double radius, double fromDegrees, double toDegrees, double width) {
    const double middle = (fromDegrees + toDegrees) / 2, reach = (toDegrees - fromDegrees) / 2;
    const auto distance = [=](Point p) {
        // Wrapping picks the nearer end. For an arc from -80 to 130, a point at -160 is -185 from
        // the middle at 25, wraps to 175 and is clamped to 105, the end at 130.
        const double turn = std::remainder((p - centre).degrees() - middle, 360);
        return (p - centre - polar(radius, middle + std::clamp(turn, -reach, reach))).length() - width / 2;
    };
    return {at(centre).grown(radius + width / 2), distance};
}

Shape unite(Shape a, Shape b, double fillet) {
    return {around(a.bounds, b.bounds).grown(fillet),
            [=](Point p) { return smoothMin(a.distance(p), b.distance(p), fillet); }};
}

Shape subtract(Shape a, Shape b, double fillet) {
    // Without a fillet this is max(a, -b). A fillet only raises it, so the bounds of a still hold.
    return {a.bounds, [=](Point p) { return -smoothMin(-a.distance(p), b.distance(p), fillet); }};
}

double smoothStep(double from, double to, double x) {
    const double t = std::clamp((x - from) / (to - from), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

} // namespace artwork
