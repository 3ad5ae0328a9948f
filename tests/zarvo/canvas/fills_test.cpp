/*
 * Checks canvas fills by painting into small in-memory pictures and reading the pixels back. Blend
 * modes are compared with fixed colours, gradient shapes with formulas written independently in
 * the test, and clipped repaints with a full repaint of the same scene. Two further tests look
 * below the pixels, at a gradient's lookup table and at how a canvas hands its gradient objects
 * out again after `initialize`. Gradient tests that paint share one order: obtain a gradient from
 * the canvas, assign its geometry, add stops, then make it the fill style.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "zarvo/canvas/picture.h"

namespace zarvo {
namespace {

using Kind = CanvasGradient::Kind;

// Channels are checked separately and without aborting, so one bad pixel reports each channel that
// is off. A tolerance of 0 demands exact equality.
void expectNear(RGBA actual, RGBA expected, int tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

/// Makes the fill style a ramp from black to white.
void useRamp(Canvas& canvas, Kind kind, Point p0, Point p1, Point p2 = {}, float r2 = 0) {
    CanvasGradient& ramp = canvas.newOrReuseGradient();
    // The assignment replaces the whole object, stops included, so it has to come before
    // `addColorStop`.
    ramp = {kind, p0, p1, p2, r2, {}};
    ramp.addColorStop(0, black);
    // Zero saturation at full lightness is white, so a pixel's green divided by 255 gives its
    // position along the ramp.
    ramp.addColorStop(1, colors::HSLA{0, 0, 1, 1});
    canvas.fillStyle(ramp);
}

TEST(CanvasFills, CompositeOperationsMixAsNamed) {
    // Expected values assume the backdrop {100, 200, 50, 80} set below. Source-over at alpha 128
    // weighs both sides by about a half: red (200 + 100) / 2 = 150, and alpha (128 + 80) / 2 =
    // 104. The other operations are expected to leave alpha at 255, even for a translucent colour.
    const struct {
        CompositeOperation operation;
        RGBA color, expected;
    } cases[] = {
        {CompositeOperation::sourceOver, {200, 100, 0, 255}, {200, 100, 0, 255}},
        {CompositeOperation::sourceOver, {200, 100, 0, 128}, {150, 150, 25, 104}},
        {CompositeOperation::add, {200, 100, 0, 128}, {200, 250, 50, 255}},
        {CompositeOperation::add, {200, 100, 0, 255}, {255, 255, 50, 255}},
        {CompositeOperation::subtract, {200, 100, 0, 255}, {0, 100, 50, 255}},
        {CompositeOperation::lighten, {200, 100, 0, 255}, {200, 200, 50, 255}},
        {CompositeOperation::lighten, {200, 100, 0, 128}, {175, 200, 50, 255}}, // alpha is blended too
        {CompositeOperation::darken, {200, 100, 0, 255}, {100, 100, 0, 255}},
    };
    for (const auto& [operation, color, expected] : cases) {
        SCOPED_TRACE(testing::Message() << "operation " << int(operation) << ", alpha " << int(color.a));
        Picture picture(11, 1, {100, 200, 50, 80});
        picture.canvas.globalCompositeOperation(operation);
        picture.canvas.fillStyle(color);
        picture.canvas.fillRect(0, 0, 11, 1);
        for (const RGBA pixel : picture.pixels)
            expectNear(pixel, expected, 2);
    }
}

TEST(CanvasFills, GradientsFollowTheirGeometry) {
    // `position` gives the expected place on the ramp before clamping. The linear axis (6, 8) has
    // squared length 100, so the offset (3, 4) lands at (18 + 32) / 100 = 0.5. An axis of zero
    // length must paint the first stop throughout. The elliptical axis (9, 12) has length 15 and
    // unit vector (0.6, 0.8), with the radius 7 across it.
    const struct {
        Kind kind;
        Point p1, p2;
        double (*position)(double x, double y); // from the gradient's origin
    } cases[] = {
        {Kind::linear, {26, 28}, {}, [](double x, double y) { return (6 * x + 8 * y) / 100; }},
        {Kind::linear, {20, 20}, {}, [](double, double) { return 0.0; }},
        {Kind::elliptical,
         {29, 32},
         {},
         [](double x, double y) { return std::hypot((0.6 * x + 0.8 * y) / 15, (0.8 * x - 0.6 * y) / 7); }},
        {Kind::angular,
         {20, 30},
         {15, 20},
         [](double x, double y) {
             // Angles start at `p1` and reach a quarter turn at `p2`: offset (-5, 0) gives
             // atan2(1, 0), hence 0.25. Adding 1 before `fmod` moves the negative half of atan2
             // into 0.5 to 1.
             return std::fmod(std::atan2(-x / 5, y / 10) / 2 / std::numbers::pi + 1, 1);
         }},
    };
    for (const auto& [kind, p1, p2, position] : cases) {
        Picture picture(41, 41, {9, 9, 9, 9});
        useRamp(picture.canvas, kind, {20, 20}, p1, p2, 7);
        picture.canvas.fillRect(0, 0, 41, 41);
        for (int y = 0; y < 41; ++y) {
            for (int x = 1; x < 41; x += 2) { // odd columns miss the angular gradient's seam
                const double expected = 255 * std::clamp(position(x - 20, y - 20), 0.0, 1.0);
                // A mismatch ends the test at the first bad pixel instead of reporting hundreds.
                ASSERT_NEAR(picture.image(x, y).g, expected, 3.5) << int(kind) << " at " << x << ", " << y;
            }
        }
    }
}

TEST(CanvasFills, LookupTablesFitTheirStops) {
    constexpr RGBA clear{0, 0, 0, 0}, grey{100, 100, 100, 255};
    const struct {
        const char* what;
        std::vector<std::pair<float, RGBA>> stops;
        int length;
        // Entries at index 0, `length / 2 - 1`, `length / 2` and the end. For 100 entries from
        // black to grey 100, entry i holds i, so the last is 99, just short of the stop. The steep
        // case has a band 0.01 wide: about 10 of 1024 entries, but less than one of 32.
        RGBA first, beforeMiddle, middle, last;
    } cases[] = {
        {"no stops", {}, 32, clear, clear, clear, clear},
        {"one stop", {{0.5f, grey}}, 32, grey, grey, grey, grey},
        {"a hard edge keeps its order", {{0.5f, white}, {0.5f, black}}, 32, white, white, black, black},
        {"sorted and clamped",
         {{1.5f, grey}, {-0.2f, black}},
         100,
         black,
         {49, 49, 49, 255},
         {50, 50, 50, 255},
         {99, 99, 99, 255}},
        {"steep", {{0.75f, black}, {0.76f, white}}, 1024, black, black, black, white},
    };
    Gradient gradient;
    for (const auto& [what, stops, length, first, beforeMiddle, middle, last] : cases) {
        // One gradient serves all the cases, so `reset` must also drop the stops and table of the
        // previous case.
        gradient.reset();
        for (const auto& [position, color] : stops)
            gradient.addStop(position, color);
        // Checked first and fatally, because the indices below are computed from `length`.
        ASSERT_EQ(gradient.lutLength(), length) << what;
        const auto lookup = gradient.getLookup();
        EXPECT_EQ((std::array{lookup.front(), lookup[length / 2 - 1], lookup[length / 2], lookup.back()}),
                  (std::array{first, beforeMiddle, middle, last}))
            << what;
    }
}

TEST(CanvasFills, EachRepaintGetsTheSameGradientsEmptied) {
    Picture picture(1, 1);
    CanvasGradient& first = picture.canvas.createLinearGradient(0, 0, 1, 1);
    CanvasGradient& second = picture.canvas.createLinearGradient(0, 0, 1, 1);
    EXPECT_NE(&first, &second);
    // The stop is translucent, so the opacity check at the end would notice if it survived the
    // repaint.
    second.addColorStop(0, RGBA{1, 2, 3, 4});

    // Starts a new repaint: gradients are handed out again from the first, in the same order and
    // at the same addresses, whichever call asks for them.
    picture.canvas.initialize(picture.image);
    EXPECT_EQ(&picture.canvas.newOrReuseGradient(), &first);
    EXPECT_EQ(&picture.canvas.newOrReuseGradient(), &second);
    EXPECT_EQ(second.gradient.length(), 0);
    EXPECT_TRUE(second.gradient.isOpaque());
}

TEST(CanvasFills, ADirtyRectangleMatchesTheWholeAndSparesItsNeighbours) {
    constexpr RGBA background{40, 50, 60, 70};
    // Every blitter, each with some translucency so that a pixel painted outside the box cannot hide.
    // A gradient that is shaped by hand lies in the target's pixels, which begin at the box.
    const auto paint = [](Canvas& canvas, int fill, Box area) {
        if (fill == 0)
            return canvas.fillStyle(RGBA{255, 0, 90, 200});
        constexpr Kind kinds[] = {Kind::linear, Kind::elliptical, Kind::angular};
        // Only the gradient is shifted, as the circle keeps image coordinates. For the box at (5,
        // 2), the origin (12, 6) becomes (7, 4), which is the same image pixel.
        const Point corner{float(area.x1), float(area.y1)};
        CanvasGradient& ramp = canvas.newOrReuseGradient();
        ramp = {kinds[fill - 1], Point{12, 6} - corner, Point{20, 9} - corner, Point{9, 14} - corner, 5, {}};
        ramp.addColorStop(0, RGBA{255, 0, 0, 255});
        ramp.addColorStop(1, RGBA{0, 90, 200, 100});
        canvas.fillStyle(ramp);
    };
    const auto draw = [&](Box area, CompositeOperation operation, int fill) {
        Picture picture(24, 12, background);
        // Restricts painting to `area`, and comes before `paint` because it restarts the handing
        // out of gradients.
        picture.canvas.initialize(picture.image, area);
        picture.canvas.globalCompositeOperation(operation);
        paint(picture.canvas, fill, area);
        picture.canvas.fillCircle(12, 6, 9.3f);
        return picture;
    };
    for (int fill = 0; fill < 4; ++fill) {
        for (const auto operation : {CompositeOperation::sourceOver, CompositeOperation::add}) {
            // With its corner at (0, 0) the gradient is unshifted, which makes this the reference
            // for the boxes below.
            const Picture whole = draw({0, 0, 24, 12}, operation, fill);
            // Widths of 1, 10, 11 and 0; boxes at either border of the image, whose last row has no slack.
            for (const Box area : {Box{5, 2, 6, 9}, Box{3, 0, 13, 5}, Box{13, 7, 24, 12}, Box{4, 4, 4, 4},
                                   Box{0, 3, 1, 12}, Box{21, 0, 24, 12}}) {
                SCOPED_TRACE(testing::Message()
                             << "fill " << fill << ", operation " << int(operation) << ", box " << area.x1
                             << "," << area.y1 << " to " << area.x2 << "," << area.y2);
                const Picture part = draw(area, operation, fill);
                // Pixels outside the box must equal the background exactly, while those inside may
                // differ from the whole by 3. The empty box contains no pixel, so there the entire
                // picture must stay untouched.
                for (int y = 0; y < 12; ++y)
                    for (int x = 0; x < 24; ++x)
                        expectNear(part.image(x, y), area.contains(x, y) ? whole.image(x, y) : background,
                                   area.contains(x, y) ? 3 : 0);
            }
        }
    }
}

} // namespace
} // namespace zarvo
