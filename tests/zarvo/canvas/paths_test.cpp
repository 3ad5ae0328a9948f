/*
 * Checks path filling by comparing painted pixels with a separately computed coverage, or with
 * areas known from geometry. Polygons go through expectExactCoverage, which draws them on a
 * Picture and compares each pixel with exactCoverage, a slow reference that clips and sums. Curves
 * and arcs are judged by their total painted area and a few probe pixels. A Picture starts black
 * with a white fill, so a red value divided by 255 is the coverage of its pixel.
 */
#include <cmath>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

#include "support/allocations.h"
#include "zarvo/canvas/picture.h"

namespace zarvo {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

using Polygon = std::vector<Point>;

/// The part of `polygon` where `inside(point)` is not negative.
template <class Inside>
Polygon clipped(const Polygon& polygon, Inside inside) {
    // Cuts against one half-plane and walks the closing edge from the last corner to the first as
    // well. An empty polygon skips the loop, so the modulo never sees a size of zero.
    Polygon kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if (inside(a) >= 0)
            kept.push_back(a);
        // The signs differ here, so the divisor cannot be zero. With a at -1 and b at 3 the
        // fraction is -1 / (-1 - 3) = 0.25, which lands on the border.
        if ((inside(a) >= 0) != (inside(b) >= 0))
            kept.push_back(a + (b - a) * (inside(a) / (inside(a) - inside(b))));
    }
    return kept;
}

/// The coverage of one pixel, by clipping the polygon to it and applying the shoelace formula.
double exactCoverage(Polygon polygon, int x, int y, FillRule rule) {
    for (Point& corner : polygon)
        corner = corner - Point{float(x), float(y)};
    polygon = clipped(clipped(polygon, [](Point p) { return p.x; }), [](Point p) { return 1 - p.x; });
    polygon = clipped(clipped(polygon, [](Point p) { return p.y; }), [](Point p) { return 1 - p.y; });
    // The sum is signed, so opposite windings within the pixel cancel before the fill rule is
    // applied.
    double windings = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i)
        windings += polygon[i].cross(polygon[(i + 1) % polygon.size()]) / 2;
    // An area of 1.5 windings gives 1 under nonZero; under evenOdd the remainder is -0.5, hence a
    // coverage of 0.5.
    return rule == FillRule::nonZero ? std::min(std::abs(windings), 1.0)
                                     : std::abs(std::remainder(windings, 2));
}

// Needs at least one corner. Repeated calls on one Picture rely on fill() using up the path, as no
// beginPath() comes between them. A failed ASSERT leaves just this helper, and the calling test
// goes on.
void expectExactCoverage(Picture& picture, const Polygon& polygon, FillRule rule) {
    picture.image.fill(black);
    picture.canvas.fillRule(rule);
    picture.canvas.moveTo(polygon[0].x, polygon[0].y);
    for (const Point corner : polygon)
        picture.canvas.lineTo(corner.x, corner.y);
    picture.canvas.fill();
    for (int y = 0; y < picture.image.height; ++y)
        for (int x = 0; x < picture.image.width; ++x)
            ASSERT_NEAR(picture.image(x, y).r, 255 * exactCoverage(polygon, x, y, rule), 5) << x << ", " << y;
}

TEST(CanvasPaths, TangledPolygonsThatLeaveTheImageCoverTheirExactArea) {
    std::mt19937 random(1);
    // Yields sixteenths from half a size before the image to almost half a size past it: for 9,
    // from -4.5 to 13.4375.
    const auto around = [&](int size) {
        return float(random() % unsigned(size * 2 * 16)) / 16 - float(size) / 2;
    };
    for (const int width : {1, 18, 23, 32, 301}) {
        Picture picture(width, 9);
        for (int round = 0; round < 16; ++round) {
            Polygon polygon(3 + random() % 5);
            for (Point& corner : polygon)
                corner = {around(width), around(9)};
            expectExactCoverage(picture, polygon, round % 2 ? FillRule::evenOdd : FillRule::nonZero);
        }
    }
}

TEST(CanvasPaths, NearlyUprightEdgesLeaveNoSpeckWhereTheyChangeColumn) {
    Picture picture(8, 200);
    constexpr float hair = 1.0f / 256;
    // The left edge crosses x = 2 at half height, and the right edge leans off the border at x =
    // 6. The slivers are worth about one grey level at most, within the tolerance of 5.
    expectExactCoverage(picture, {{2 - hair, 0}, {6, 0}, {6 - hair, 200}, {2 + hair, 200}},
                        FillRule::nonZero);
}

TEST(CanvasPaths, ArcsSweepTheWayTheyAreAsked) {
    // Angles grow clockwise on the screen because y points down. Going clockwise from 0 to -pi/2
    // is thus three quarters of a turn, and a sweep beyond a full turn, such as 1 to 20, counts as
    // one.
    const struct {
        float start, end;
        bool anticlockwise;
        double turns;
        int insideX, insideY;
    } cases[] = {
        {0, pi / 2, false, 0.25, 120, 120}, {0, -pi / 2, false, 0.75, 80, 80},
        {0, -pi / 2, true, 0.25, 120, 80},  {0, pi / 2, true, 0.75, 80, 120},
        {1, 20, false, 1, 120, 80},         {1, -20, true, 1, 120, 80},
    };
    for (const auto& [start, end, anticlockwise, turns, x, y] : cases) {
        Picture picture(200, 200);
        // Starting at the centre makes each arc a pie slice, whose share of the disc is its share
        // of a turn.
        picture.canvas.moveTo(100, 100);
        picture.canvas.arc(100, 100, 90, start, end, anticlockwise);
        picture.canvas.fill();
        EXPECT_NEAR(picture.paintedArea() / (pi * 90 * 90), turns, 0.005) << start << " to " << end;
        EXPECT_EQ(picture.image(x, y), white) << start << " to " << end;
    }
}

TEST(CanvasPaths, CurvesFollowTheTransform) {
    Picture picture(100, 100);
    picture.canvas.scale(2, 1);
    picture.canvas.translate(5, 10);
    picture.canvas.moveTo(0, 0);
    picture.canvas.bezierCurveTo(0, 100, 40, 100, 40, 0);
    picture.canvas.fill();
    // Points map to (2(x + 5), y + 10), so the curve's box is 80 by 100. With both controls on the
    // box's far corners, a cubic encloses 18/30 = 0.6 of it.
    EXPECT_NEAR(picture.paintedArea(), 0.6 * 80 * 100, 30);
    EXPECT_EQ(picture.image(12, 11), white);
    // An unscaled translation would start the curve at x = 5 and paint this pixel.
    EXPECT_EQ(picture.image(9, 11), black);
}

TEST(CanvasPaths, EmptyAndSpentPathsDrawNothing) {
    Picture picture(16, 16);
    Canvas& canvas = picture.canvas;
    canvas.fillCircle(8, 8, 20);
    // Blackening after the circle means that paint found later cannot be the circle's own.
    picture.image.fill(black);
    canvas.fill();
    canvas.rect(1, 1, 9, 9);
    canvas.beginPath();
    canvas.moveTo(3, 3);
    canvas.bezierCurveTo(12, 3, 12, 3, 12, 3);
    canvas.lineTo(12, 12);
    canvas.fill();
    EXPECT_EQ(picture.paintedArea(), 0);
}

TEST(CanvasPaths, WildCoordinatesLeaveTheCanvasUsable) {
    Picture picture(13, 13);
    for (const float wild : {NAN, INFINITY, -INFINITY, 1e30f, -3e9f}) {
        picture.canvas.rect(wild, 2, 5, wild);
        picture.canvas.bezierCurveTo(wild, 0, 3, -wild, 4, 4);
        picture.canvas.arc(5, 5, wild, 0, 1);
        picture.canvas.arc(5, 5, 3, 0, wild);
        picture.canvas.fill();
    }
    // Clears the image first, so what the wild shapes painted is not judged, just whether they
    // left something behind in the canvas.
    expectExactCoverage(picture, {{0.5f, 0.5f}, {2.5f, 0.5f}, {2.5f, 2.5f}, {0.5f, 2.5f}}, FillRule::nonZero);
}

TEST(CanvasPaths, RepaintingAllocatesNothing) {
    Picture picture(64, 64);
    const auto repaint = [&](Canvas& canvas) {
        canvas.initialize(picture.image);
        canvas.globalCompositeOperation(CompositeOperation::add);
        CanvasGradient& gradient = canvas.createLinearGradient(0, 0, 64, 0);
        gradient.addColorStop(0, black);
        gradient.addColorStop(1, white);
        canvas.fillStyle(gradient);
        for (int bar = 0; bar < 300; ++bar)
            canvas.rect(float(bar) / 5, 0, 0.1f, 64);
        canvas.fill();
    };
    // The first pass may allocate. The counter starts after it, so it sees just what a repaint of
    // the same content needs.
    repaint(picture.canvas);
    const support::AllocationCounter allocations;
    repaint(picture.canvas);
    EXPECT_EQ(allocations.count(), 0u);
}

} // namespace
} // namespace zarvo
