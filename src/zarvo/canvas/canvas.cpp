/*
 * Turns drawing calls into transformed points for the rasterizer and picks the blitter that paints
 * the finished path. Points go through the transform in force when they are added, so a later
 * change of transform leaves them where they are. Fill style, fill rule and composite operation
 * are read only when the path is filled. The target must be set first, because its size becomes
 * the rasterizer's clip box.
 */
#include "zarvo/canvas/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "zarvo/core/log.h"

namespace zarvo {
namespace {

constexpr double fullTurn = 2 * std::numbers::pi;
constexpr float quarterTurn = float(fullTurn / 4);

// An arc this little longer than a whole number of quarter turns needs no further curve.
constexpr float sweepSlack = 0.01f;

/// The angle to travel in the given direction, at most one turn; negative when anticlockwise.
float sweepBetween(float startAngle, float endAngle, bool anticlockwise) {
    const double direction = anticlockwise ? -1 : 1;
    const double forward = direction * (endAngle - startAngle);
    // Tested before the remainder, which would fold a full turn to almost nothing.
    // `float(fullTurn)` rounds to slightly more than `fullTurn`, so a circle from 0 to that value
    // passes.
    if (forward >= fullTurn)
        return float(direction * fullTurn);
    // The remainder lies within half a turn of zero, so a negative one gains a turn. Clockwise
    // from 0 to -pi/2 gives -pi/2 + 2 pi, three quarter turns.
    const double nearest = std::remainder(forward, fullTurn);
    return float(direction * (nearest < 0 ? nearest + fullTurn : nearest));
}

Point unitVector(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

} // namespace

void Canvas::initialize(ImageRef<RGBA> image) {
    image_ = image;
    state_ = {};
    gradientsInUse_ = 0;
    fillStyle(RGBA{0, 0, 0, 255});
    beginPath();
}

void Canvas::initialize(ImageRef<RGBA> image, Box area) {
    initialize(image.crop(area));
    // Must follow the call above, which resets the transform. With an area starting at (30, 20),
    // the image's point (30, 20) lands on (0, 0) of the crop.
    translate(float(-area.x1), float(-area.y1));
}

void Canvas::fillStyle(RGBA color) {
    color_ = color;
    // `fill` prefers a gradient over the colour, so the pointer has to go.
    gradient_ = nullptr;
}

CanvasGradient& Canvas::createLinearGradient(float x0, float y0, float x1, float y1) {
    CanvasGradient& gradient = newOrReuseGradient();
    gradient.kind = CanvasGradient::Kind::linear;
    // The ends are fixed in target pixels here; transforms set later do not move the gradient.
    gradient.p0 = state_.transform({x0, y0});
    gradient.p1 = state_.transform({x1, y1});
    return gradient;
}

CanvasGradient& Canvas::newOrReuseGradient() {
    if (gradientsInUse_ == gradientPool_.size())
        gradientPool_.push_back(mallocNew<CanvasGradient>());
    CanvasGradient& pooled = *gradientPool_[gradientsInUse_++];
    // Only the stops are cleared. Kind, points and `r2` keep the values of the last use until the
    // caller sets them.
    pooled.gradient.reset();
    return pooled;
}

void Canvas::beginPath() {
    rasterizer_.initialise({0, 0, image_.width, image_.height});
}

void Canvas::moveTo(float x, float y) {
    rasterizer_.moveTo(state_.transform({x, y}));
}

void Canvas::lineTo(float x, float y) {
    rasterizer_.lineTo(state_.transform({x, y}));
}

void Canvas::bezierCurveTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    cubicTo({c1x, c1y}, {c2x, c2y}, {x, y});
}

void Canvas::cubicTo(Point control1, Point control2, Point end) {
    rasterizer_.cubicTo(state_.transform(control1), state_.transform(control2), state_.transform(end));
}

void Canvas::closePath() {
    rasterizer_.closePath();
}

void Canvas::polygon(std::initializer_list<Point> corners) {
    for (const Point& corner : corners) {
        if (&corner == corners.begin())
            moveTo(corner.x, corner.y);
        else
            lineTo(corner.x, corner.y);
    }
    closePath();
}

void Canvas::rect(float x, float y, float width, float height) {
    polygon({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}});
}

void Canvas::arc(float x, float y, float radius, float startAngle, float endAngle, bool anticlockwise) {
    const Point centre{x, y};
    Point spoke = unitVector(startAngle) * radius;
    lineTo(x + spoke.x, y + spoke.y);

    const float sweep = sweepBetween(startAngle, endAngle, anticlockwise);
    // A NaN must not reach the conversion to `int` below, and a sweep too small to change the
    // angle adds no curve.
    if (std::isnan(sweep) || startAngle + sweep == startAngle)
        return;

    // A full circle gives (6.283 - 0.01) / 1.571 = 3.99, so four curves. Sweeps below the slack
    // would give none, hence the minimum of one.
    const int curves = std::max(1, int(std::ceil((std::abs(sweep) - sweepSlack) / quarterTurn)));
    const float step = sweep / float(curves);
    const Point rotation = unitVector(step);
    const float handle = 4.0f / 3 * std::tan(step / 4); // puts the middle of each curve on the circle
    for (int curve = 0; curve < curves; ++curve) {
        const Point next = spoke * rotation.x + spoke.perpendicular() * rotation.y;
        cubicTo(centre + spoke + spoke.perpendicular() * handle,
                centre + next - next.perpendicular() * handle, centre + next);
        spoke = next;
    }
}

void Canvas::fill() {
    if (!gradient_)
        return fillWith(ColorBlit(color_));
    switch (gradient_->kind) {
    case CanvasGradient::Kind::linear: return fillWith(LinearBlit(*gradient_));
    case CanvasGradient::Kind::elliptical: return fillWith(EllipticalBlit(*gradient_));
    case CanvasGradient::Kind::angular: return fillWith(AngularBlit(*gradient_));
    }
    fatalError("Unknown kind of gradient");
}

void Canvas::fillWith(const Blitter& blitter) {
    closePath();
    rasterizer_.rasterize(image_, blitter, state_.fillRule, state_.composite);
}

void Canvas::fillRect(float x, float y, float width, float height) {
    beginPath();
    rect(x, y, width, height);
    fill();
}

void Canvas::fillCircle(float x, float y, float radius) {
    beginPath();
    // Starts at the arc's first point, so that the line `arc` adds has no length.
    moveTo(x + radius, y);
    arc(x, y, radius, 0, float(fullTurn));
    fill();
}

} // namespace zarvo
