#pragma once

#include <initializer_list>
#include <vector>

#include "zarvo/canvas/blit.h"
#include "zarvo/canvas/gradient.h"
#include "zarvo/canvas/rasterizer.h"
#include "zarvo/canvas/transform.h"
#include "zarvo/core/memory.h"

namespace zarvo {

/// Fills anti-aliased paths into an image, in the manner of a web browser's 2D canvas.
///
/// A widget keeps one canvas and initialises it for each dirty rectangle:
///
///     canvas_.initialize(rawMap, dirtyRect);
///     canvas_.fillStyle(color);
///     canvas_.fillCircle(x, y, radius);
///
/// No pixel outside the target is read or written, and nothing is allocated once the scratch memory has
/// reached its working size. Rounding depends on where the target's edges lie, so a shape drawn in pieces
/// may differ from the whole by two or three levels. One thread at a time.
class Canvas {
public:
    /// Targets `image` with an empty path, opaque black, no transform, `nonZero` and `sourceOver`.
    /// Gradients handed out earlier go back to the pool.
    void initialize(ImageRef<RGBA> image);

    /// The same, but drawing only touches `area` of `image`. Coordinates are still those of `image`.
    void initialize(ImageRef<RGBA> image, Box area);

    void translate(float tx, float ty) { state_.transform.translate(tx, ty); }
    void scale(float sx, float sy) { state_.transform.scale(sx, sy); }
    void fillRule(FillRule rule) { state_.fillRule = rule; }
    void globalCompositeOperation(CompositeOperation operation) { state_.composite = operation; }

    void fillStyle(RGBA color);

    /// `gradient` is read by each later `fill`, so it must outlive them.
    void fillStyle(CanvasGradient& gradient) { gradient_ = &gradient; }

    /// A gradient without stops that runs from (x0, y0) to (x1, y1), valid until the next `initialize`.
    CanvasGradient& createLinearGradient(float x0, float y0, float x1, float y1);

    /// A gradient without stops whose shape the caller sets, valid until the next `initialize`.
    CanvasGradient& newOrReuseGradient();

    /// Discards the path.
    void beginPath();

    /// Closes the sub-path and starts another.
    void moveTo(float x, float y);
    void lineTo(float x, float y);
    void bezierCurveTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
    void closePath();

    /// Adds a closed sub-path through `corners`.
    void polygon(std::initializer_list<Point> corners);
    void rect(float x, float y, float width, float height);

    /// Adds a line to the start of the arc, then the arc. Angles are radians, clockwise from the x axis.
    void arc(float x, float y, float radius, float startAngle, float endAngle, bool anticlockwise = false);

    /// Closes the sub-path, paints the path and discards it.
    void fill();

    /// Each of these discards the path and fills one shape.
    void fillRect(float x, float y, float width, float height);
    void fillCircle(float x, float y, float radius);

private:
    struct State {
        Transform2D transform;
        FillRule fillRule = FillRule::nonZero;
        CompositeOperation composite = CompositeOperation::sourceOver;
    };

    void cubicTo(Point control1, Point control2, Point end);
    void fillWith(const Blitter& blitter);

    ImageRef<RGBA> image_{};
    Rasterizer rasterizer_;
    State state_;
    RGBA color_{};
    CanvasGradient* gradient_ = nullptr; // paints in place of `color_` when set
    std::vector<Owned<CanvasGradient>> gradientPool_;
    std::size_t gradientsInUse_ = 0;
};

} // namespace zarvo
