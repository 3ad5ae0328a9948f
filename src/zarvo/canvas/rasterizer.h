#pragma once

#include <cstdint>
#include <vector>

#include "zarvo/canvas/arena.h"
#include "zarvo/canvas/blit.h"
#include "zarvo/canvas/composite.h"
#include "zarvo/canvas/coverage.h"
#include "zarvo/canvas/transform.h"
#include "zarvo/graphics/imageref.h"
#include "zarvo/math/box.h"

namespace zarvo {

/// Turns a path into the exact area that it covers in each pixel, to 1/256 of a pixel each way.
/// Points are in pixels. Any float is safe: those more than a million pixels away are drawn in.
class Rasterizer {
public:
    /// Discards the path and confines the next one to `clip`.
    void initialise(Box clip);

    /// Closes the sub-path and starts another.
    void moveTo(Point point);
    void lineTo(Point point);

    /// Adds a cubic Bézier curve as straight lines. Adds nothing when the three points are equal.
    void cubicTo(Point control1, Point control2, Point end) { flatten(control1, control2, end, 0); }
    void closePath() { lineTo(subPathStart_); }

    /// Paints the path, which must be closed, and discards it. `image` must contain the clip box.
    void rasterize(ImageRef<RGBA> image, const Blitter& blitter, FillRule rule, CompositeOperation operation);

private:
    /// In sub-pixels (24.8 fixed point) from the clip box's corner.
    struct FixedPoint {
        int x, y;
    };

    /// A straight piece of the path inside the clip box, followed from top to bottom.
    struct Edge {
        std::int64_t x;     // sub-pixels with 32 further fractional bits
        std::int64_t dx;    // the change of `x` for each sub-pixel of `y`
        std::int64_t slope; // height over width with 30 fractional bits; negative where the path goes up
        int y, yEnd;
        Edge* next;
    };

    struct Row {
        Edge* startingEdges = nullptr;
        std::uint32_t leftCoverChange = 0; // from the row above, for the path left of the clip box
    };

    FixedPoint toFixed(Point point) const;
    void flatten(Point control1, Point control2, Point end, int depth);
    void addSegment(FixedPoint from, FixedPoint to);
    void addClippedSideways(FixedPoint top, FixedPoint bottom, int direction);
    void addEdge(FixedPoint top, FixedPoint bottom, int direction);
    void addLeftCover(int yTop, int yBottom, int direction);

    void accumulateEdges(Edge*& active, int row);
    void accumulateEdge(Edge& edge, int yStop);
    void paintRow(const BlitRow& row, const Blitter& blitter, CompositeOperation operation);
    void discardPath();

    Box clip_;
    Point subPathStart_, current_;
    int top_ = 0, bottom_ = 0; // the path's vertical extent, in sub-pixels
    ArenaAllocator<Edge, 100> edges_;
    std::vector<Row> rows_;
    CoverageRow coverage_;
    std::vector<RGBA> compositeRow_;
};

} // namespace zarvo
