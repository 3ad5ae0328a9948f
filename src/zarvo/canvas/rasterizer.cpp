/*
 * Converts a path to clipped edges in fixed point, then sweeps the rows from top to bottom to
 * paint it. Curves become lines, and each line is cut to the clip box and filed under the row
 * where it starts. During the sweep, a list of active edges adds signed areas to one coverage row,
 * which the blitter empties before the next row begins. Painting uses up the path, since the sweep
 * alters the edges themselves.
 */
#include "zarvo/canvas/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zarvo {
namespace {

constexpr int subPixels = 256;

// The area of a strip one pixel wide and one sub-pixel high.
constexpr int stripArea = fullWinding / subPixels;

// Keeps differences of coordinates within 32 bits and their products within 64.
constexpr float farthestPixel = 1 << 20;

// Each level quarters a curve's distance from its chord, so this flattens the largest one.
constexpr int deepestSubdivision = 12;

int toSubPixels(float pixels) {
    // NaN would pass through `clamp`, and converting it to `int` is undefined.
    return std::isnan(pixels) ? 0 : int(std::clamp(pixels, -farthestPixel, farthestPixel) * subPixels);
}

/// The `b` that goes with `a` on the line through (a0, b0) and (a1, b1).
int interpolate(int a, int a0, int a1, int b0, int b1) {
    // Needs `a0` and `a1` to differ. The 64-bit product is exact, and at either end the result is
    // exactly `b0` or `b1`.
    return b0 + int(std::int64_t(a - a0) * (b1 - b0) / (a1 - a0));
}

Point midpoint(Point a, Point b) {
    return (a + b) * 0.5f;
}

/// True when the control points together lie less than 1/sqrt(2) of a pixel from the chord.
bool isFlat(Point start, Point control1, Point control2, Point end) {
    const Point chord = end - start;
    const float distances = std::abs((control1 - end).cross(chord)) + std::abs((control2 - end).cross(chord));
    // Each cross product is a distance times the chord's length, so comparing squares avoids a
    // root and a division. A chord of no length is never flat, which keeps curves that return to
    // their start from vanishing.
    return distances * distances < 0.5f * chord.squaredLength();
}

/// The signed area below an edge of `slope` over `width` sub-pixels, within a row's `height`.
std::int64_t triangleArea(std::int64_t width, std::int64_t slope, std::int64_t height) {
    // Rounding the width up to a sub-pixel would give a nearly upright edge more area than the row has.
    const std::int64_t rectangle = std::abs(width * height) / 2;
    // `slope` has 30 fraction bits; two more are shifted out because a triangle is half its
    // rectangle and areas count sub-pixels in pairs.
    return std::clamp((width * width * slope) >> 32, -rectangle, rectangle);
}

} // namespace

void Rasterizer::initialise(Box clip) {
    clip_ = clip;
    subPathStart_ = current_ = {};
    // An edge that ends on the bottom border changes the cover of row `height` and of the one
    // after, hence two spare rows.
    rows_.resize(std::size_t(clip.height()) + 2);
    coverage_.initialise(clip.width());
    discardPath();
}

void Rasterizer::discardPath() {
    // The buckets point into `edges_`, so both are emptied together.
    std::ranges::fill(rows_, Row{});
    edges_.rewind();
    // An empty path has its top below its bottom, so the sweep visits no row. `addSegment` widens
    // the range.
    top_ = clip_.height() * subPixels;
    bottom_ = 0;
}

void Rasterizer::moveTo(Point point) {
    closePath();
    subPathStart_ = current_ = point;
}

void Rasterizer::lineTo(Point point) {
    addSegment(toFixed(current_), toFixed(point));
    current_ = point;
}

Rasterizer::FixedPoint Rasterizer::toFixed(Point point) const {
    return {toSubPixels(point.x) - clip_.x1 * subPixels, toSubPixels(point.y) - clip_.y1 * subPixels};
}

void Rasterizer::flatten(Point control1, Point control2, Point end, int depth) {
    if (control1 == end && control2 == end)
        return;
    if (depth == deepestSubdivision || isFlat(current_, control1, control2, end))
        return lineTo(end);

    const Point early = midpoint(current_, control1);
    const Point between = midpoint(control1, control2);
    const Point late = midpoint(control2, end);
    const Point beforeMiddle = midpoint(early, between);
    const Point afterMiddle = midpoint(between, late);
    // The first half moves `current_` to the middle, where the second half begins. So the order
    // matters, and the midpoints are all taken beforehand.
    flatten(early, beforeMiddle, midpoint(beforeMiddle, afterMiddle), depth + 1);
    flatten(afterMiddle, late, end, depth + 1);
}

void Rasterizer::addSegment(FixedPoint from, FixedPoint to) {
    const int direction = from.y < to.y ? 1 : -1;
    if (direction < 0)
        std::swap(from, to);
    const int yTop = std::max(from.y, 0);
    const int yBottom = std::min(to.y, clip_.height() * subPixels);
    // Also drops horizontal segments, so the divisions by height that follow never meet zero.
    if (yTop >= yBottom)
        return;

    top_ = std::min(top_, yTop);
    bottom_ = std::max(bottom_, yBottom);
    const auto pointAt = [&](int y) { return FixedPoint{interpolate(y, from.y, to.y, from.x, to.x), y}; };
    addClippedSideways(pointAt(yTop), pointAt(yBottom), direction);
}

// What lies left of the clip box still winds around the pixels inside; what lies right of it does not.
void Rasterizer::addClippedSideways(FixedPoint top, FixedPoint bottom, int direction) {
    const int right = clip_.width() * subPixels;
    if (std::max(top.x, bottom.x) < 0)
        return addLeftCover(top.y, bottom.y, direction);
    if (std::min(top.x, bottom.x) > right)
        return;

    const auto movedInside = [&](FixedPoint end) {
        const int x = std::clamp(end.x, 0, right);
        // An end is moved only if the other lies across that border, so the two x differ. From
        // (-256, 0) to (256, 512) the entry is (0, 256), and the 256 sub-pixels above it become
        // left cover.
        return x == end.x ? end : FixedPoint{x, interpolate(x, top.x, bottom.x, top.y, bottom.y)};
    };
    const FixedPoint entry = movedInside(top);
    const FixedPoint exit = movedInside(bottom);
    if (top.x < 0)
        addLeftCover(top.y, entry.y, direction);
    if (bottom.x < 0)
        addLeftCover(exit.y, bottom.y, direction);
    if (entry.y < exit.y)
        addEdge(entry, exit, direction);
}

void Rasterizer::addEdge(FixedPoint top, FixedPoint bottom, int direction) {
    const std::int64_t width = bottom.x - top.x;
    const std::int64_t height = bottom.y - top.y;
    Edge*& bucket = rows_[std::size_t(top.y / subPixels)].startingEdges;
    bucket =
        edges_.allocate({.x = std::int64_t(top.x) << 32,
                         .dx = (width << 32) / height,
                         .slope = direction * (height << 30) / std::max<std::int64_t>(std::abs(width), 1),
                         .y = top.y,
                         .yEnd = bottom.y,
                         .next = bucket});
}

void Rasterizer::addLeftCover(int yTop, int yBottom, int direction) {
    const auto coverFrom = [this](int y, int sign) {
        const auto row = std::size_t(y / subPixels);
        const int areaAbove = y % subPixels * stripArea;
        // A row holds the change from the row above, so a start inside a row is split over two.
        // Starting at sub-pixel 64 adds 32768 - 8192 = 24576 here and 8192 to the next row, after
        // which the cover is full.
        rows_[row].leftCoverChange += std::uint32_t(sign * (fullWinding - areaAbove));
        rows_[row + 1].leftCoverChange += std::uint32_t(sign * areaAbove);
    };
    coverFrom(yTop, direction);
    coverFrom(yBottom, -direction);
}

void Rasterizer::rasterize(ImageRef<RGBA> image, const Blitter& blitter, FillRule rule,
                           CompositeOperation operation) {
    Edge* active = nullptr;
    std::uint32_t leftCover = 0;
    for (int row = top_ / subPixels; row * subPixels < bottom_; ++row) {
        leftCover += rows_[std::size_t(row)].leftCoverChange;
        if (leftCover != 0) {
            // Area added at column 0 counts for the whole row.
            coverage_.add(0, leftCover);
            coverage_.markDirty(0, 0);
        }
        accumulateEdges(active, row);

        const int y = clip_.y1 + row;
        const auto pixels = image.row(y).subspan(std::size_t(clip_.x1), std::size_t(clip_.width()));
        paintRow({pixels, clip_.x1, y, coverage_, rule}, blitter, operation);
    }
    discardPath();
}

void Rasterizer::accumulateEdges(Edge*& active, int row) {
    Edge** link = &active;
    while (*link)
        link = &(*link)->next;
    *link = rows_[std::size_t(row)].startingEdges;

    for (link = &active; Edge* edge = *link;) {
        // Edges stop at the row's lower border or at their own end. Those that are finished are
        // unlinked at once, so the next row meets none without height.
        accumulateEdge(*edge, std::min(edge->yEnd, (row + 1) * subPixels));
        if (edge->y == edge->yEnd)
            *link = edge->next;
        else
            link = &edge->next;
    }
}

// Advances the edge to `yStop`, within one row, and adds the area on its right to the row's coverage.
void Rasterizer::accumulateEdge(Edge& edge, int yStop) {
    const std::int64_t xStop = edge.x + (yStop - edge.y) * edge.dx;
    // Negative for edges that run upwards, so that opposite edges cancel. Must be read before
    // `edge.y` moves on.
    const int height = edge.slope < 0 ? edge.y - yStop : yStop - edge.y;
    const auto [left, right] = std::minmax({int(edge.x >> 32), int(xStop >> 32)});
    edge.x = xStop;
    edge.y = yStop;

    const int first = left / subPixels, firstFraction = left % subPixels;
    const int last = right / subPixels, lastFraction = right % subPixels;
    std::int64_t areaSoFar = 0;
    const auto setArea = [&](int column, std::int64_t area) {
        // Takes a column's total area and stores only the difference from the column before.
        coverage_.add(column, area - std::exchange(areaSoFar, area));
    };

    if (first == last) {
        // The mean width right of the edge times the height, in pairs. An upright edge at fraction
        // 128 over a full row gives (256 * 256) >> 2 = 16384, half a pixel.
        setArea(first, ((2 * subPixels - firstFraction - lastFraction) * height) >> 2);
    } else {
        const int firstWidth = subPixels - firstFraction;
        setArea(first, triangleArea(firstWidth, edge.slope, height));
        // `middle` is the distance from the edge's left end to the column's centre; times the
        // slope it gives the mean height there.
        for (int column = first + 1, middle = firstWidth + subPixels / 2; column < last; middle += subPixels)
            setArea(column++, (middle * edge.slope) >> 23);
        // The full strip less the triangle on the other side of the edge. At 45 degrees from x 128
        // to 384, the two columns get 4096 and 32768 - 4096 = 28672.
        setArea(last, height * stripArea - triangleArea(lastFraction, edge.slope, height));
    }
    setArea(last + 1, height * stripArea);
    coverage_.markDirty(first, last);
}

void Rasterizer::paintRow(const BlitRow& row, const Blitter& blitter, CompositeOperation operation) {
    if (operation == CompositeOperation::sourceOver)
        return blitter.blit(row);

    compositeRow_.assign(row.pixels.size() + groupWidth, RGBA{0, 0, 0, 0});
    BlitRow alone = row;
    // The blitter sees the same width and position as in the target, so gradients keep their
    // place; the padding stays transparent.
    alone.pixels = std::span(compositeRow_).first(row.pixels.size());
    blitter.blit(alone);
    compositeRow(operation, compositeRow_, row.pixels);
}

} // namespace zarvo
