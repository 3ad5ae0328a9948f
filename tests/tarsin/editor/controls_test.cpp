// The widgets that edit parameters: the post EQ's curve, the damping editor and the button switch.

#include "productrig.h"
#include "tarsin/editor/buttonswitch.h"
#include "tarsin/editor/dampwidget.h"
#include "tarsin/editor/posteq.h"
#include "tarsin/fonts/fonts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarsin::test {
namespace {

using zarvo::Box, zarvo::L16, zarvo::MouseButton, zarvo::MouseState, zarvo::RGBA;

constexpr MouseState held{.leftButton = true};
constexpr MouseState heldRight{.rightButton = true};

// ---------------------------------------------------------------------------------------------------------
// The post EQ's curve, at the size and in the style of the product's layout: a 270-pixel view whose curve
// area runs from 18 to 252 across and from 18 (+18 dB) to 135 (-18 dB) down.

class PostEQ : public testing::Test {
protected:
    // Where the view lies in the window. Positions from the widget are relative to the view, while
    // the rig's mouse and pixels count from the window's corner, so tests add these when they
    // cross over.
    static constexpr int left = 10, top = 10;
    static constexpr RGBA ring{200, 200, 255, 255}, center{40, 40, 90, 255}, arrow{255, 255, 0, 255};
    static constexpr RGBA sumLine{0, 255, 0, 255};

    PostEQ() {
        eq.margin = 18;
        eq.pointRadius = 9;
        eq.strokeWidth = 4.5f;
        eq.point = eq.pointHovered = ring;
        eq.pointDragged = {255, 255, 255, 255};
        eq.pointCenter = center;
        eq.marginArrow = 24;
        eq.arrowDeep = 2;
        eq.arrowWidth = 3.6f;
        eq.arrowBack = 20;
        eq.arrowColor = arrow;
        eq.lineAll = eq.lineAllDragged = sumLine;
        eq.curveWidthAll = 4.5f;
        eq.sensitivity = 0.43f * 0.8f;
        setShelves(110, -8, 7500, -11);
    }

    // Takes plain hertz and decibels and converts them, because setFromHost expects normalized
    // values. It relies on the four parameters having consecutive indices in the order low
    // frequency, low gain, high frequency, high gain.
    void setShelves(double lowHz, double lowDb, double highHz, double highDb) {
        const double values[] = {lowHz, lowDb, highHz, highDb};
        for (int i = 0; i < 4; ++i)
            product.param(paramLoHz + i).setFromHost(product.param(paramLoHz + i).toNormalized(values[i]));
    }

    /// In window pixels, as of the last draw or input.
    zarvo::Point pointOf(UIPostEQ::Handle handle) {
        // Without a draw first, a point just moved by setShelves would still be reported at its
        // old place.
        rig.render();
        const zarvo::Point p = eq.pointPosition(handle);
        return {p.x + left, p.y + top};
    }

    // Leaves the button down, so the test has to release it. The position is rounded to the
    // nearest whole pixel.
    void pressOn(UIPostEQ::Handle handle, MouseButton button = MouseButton::left, bool twice = false) {
        const zarvo::Point p = pointOf(handle);
        rig.press(int(std::lround(p.x)), int(std::lround(p.y)), {}, button, twice);
    }

    double normalized(int index) { return product.param(index).getNormalized(); }

    // The order of these members matters: the widget is added to the product's editor, and the rig
    // is then built on that editor. Destruction runs the other way round.
    ProductRig product{{290, 173}};
    UIPostEQ& eq = product.editor.add<UIPostEQ>(Box::rectangle(left, top, 270, 153), product.param(paramLoHz),
                                                product.param(paramLoGain), product.param(paramHiHz),
                                                product.param(paramHiGain));
    support::EditorRig rig{product.editor};
};

TEST_F(PostEQ, APointSitsAtItsFrequencyAcrossAndItsGainDown) {
    setShelves(1000, 0, 7500, 12);
    rig.render();
    const zarvo::Point low = eq.pointPosition(UIPostEQ::lowHandle);
    // The axis is logarithmic from 20 Hz to 20 kHz, a ratio of 1000. 1000 Hz is 50 times the lower
    // end, which gives 18 + 234 * 0.566 = 150.5.
    EXPECT_NEAR(low.x, 18 + 234 * std::log(50) / std::log(1000), 1e-3);
    EXPECT_NEAR(low.y, (18 + 135) / 2.0, 1e-3);
    // 12 dB is 30 of the 36 dB above the bottom, so the point lies 97.5 rows above 135, at 37.5.
    EXPECT_NEAR(eq.pointPosition(UIPostEQ::highHandle).y, 135 - 117 * 30 / 36.0, 1e-3);

    const int x = int(std::lround(low.x)) + left, y = int(std::lround(low.y)) + top;
    EXPECT_TRUE(looksLike(rig.pixel(x, y), center));
    EXPECT_TRUE(looksLike(rig.pixel(x + 9, y), ring));
    // This pixel is 13.6 away from the middle, beyond the radius of 9 plus a full stroke of 4.5.
    // The wide tolerance makes the check stricter, as even a roughly similar colour fails it.
    EXPECT_FALSE(looksLike(rig.pixel(x + 13, y - 4), ring, 60));
}

TEST_F(PostEQ, TheCurvesFollowTheShelvesAndLieFlatAtZeroDecibels) {
    eq.loGradient0 = eq.loGradient1 = {0, 0, 160, 255};
    // The mean row of the sum line's pixels in one window column, counted from the view's top. A
    // column without the line gives NAN, which fails any EXPECT_NEAR.
    const auto sumLineRow = [&](int x) {
        const zarvo::ImageRef<const RGBA> picture = rig.render();
        int sum = 0, count = 0;
        for (int y = top; y < top + 153; ++y)
            if (looksLike(picture(x, y), sumLine)) {
                sum += y - top;
                ++count;
            }
        return count ? double(sum) / count : NAN;
    };
    // The inverse of the view's vertical scale: row 135 is -18 dB, row 76.5 is 0 dB and row 18 is
    // +18 dB.
    const auto decibelsAt = [](double row) { return (135 - row) * 36 / 117 - 18; };

    setShelves(100, 0, 7500, 0);
    // The first and last columns lie outside the curve area of 18 to 252, so the line has to reach
    // across the margins too.
    for (const int x : {left + 1, left + 135, left + 268})
        EXPECT_NEAR(sumLineRow(x), 76.5, 0.5) << x;
    // The gradient's blue of 160 marks the filled area. With a flat curve there is nothing between
    // it and 0 dB to fill.
    EXPECT_NE(rig.pixel(left + 30, top + 40).b, 160) << "an area at 0 dB";

    // A low shelf lifts 20 Hz by nearly all of its gain and leaves 20 kHz alone.
    setShelves(100, 12, 7500, 0);
    EXPECT_NEAR(decibelsAt(sumLineRow(left + 18)), 11.5, 1);
    EXPECT_NEAR(decibelsAt(sumLineRow(left + 252)), 0, 0.2);
    // At +11.5 dB the curve runs near row 39 and 0 dB is at row 76.5, so row 60 is inside the
    // filled area.
    EXPECT_GE(rig.pixel(left + 30, top + 60).b, 160) << "between the curve and 0 dB";
}

TEST_F(PostEQ, ADragMovesFrequencySidewaysAndGainUpInOneGestureEach) {
    // Ctrl and shift each slow the drag to a tenth. The shelf starts at 300 Hz and 0 dB so that
    // neither parameter meets a limit, which would cut the movement short.
    for (const MouseState modifiers : {MouseState{}, MouseState{.ctrl = true}, MouseState{.shift = true}}) {
        const double fine = modifiers.ctrl || modifiers.shift ? 0.1 : 1;
        setShelves(300, 0, 7500, -11);
        const double frequency = normalized(paramLoHz), gain = normalized(paramLoGain);
        const zarvo::Point p = pointOf(UIPostEQ::lowHandle);
        product.host.take();

        rig.drag(int(p.x), int(p.y), 27, -15, modifiers);
        // In the host's log, b opens a gesture, p sets a value and e closes the gesture, each
        // followed by the parameter's index. 20 is the low frequency and 21 the low gain.
        EXPECT_EQ(product.host.take(), "b20 b21 p21 p20 e20 e21");
        // A drag is measured against the view's size: 27 of 270 pixels at a sensitivity of 0.344
        // moves the value by 0.0344, or by 0.00344 with a modifier.
        EXPECT_NEAR(normalized(paramLoHz) - frequency, fine * eq.sensitivity * 27 / 270, 1e-6);
        EXPECT_NEAR(normalized(paramLoGain) - gain, fine * eq.sensitivity * 15 / 153, 1e-6);
    }
}

TEST_F(PostEQ, GainStopsAtTheTopUntilThePointerIsBackBelowWhereItGotThere) {
    // High enough for a short drag to overshoot: 30 pixels up ask for 4 * 30 / 153 = 0.78, more
    // than is left above 0 dB.
    eq.sensitivity = 4;
    setShelves(300, 0, 7500, -11);
    const zarvo::Point start = pointOf(UIPostEQ::lowHandle);
    const int x = int(start.x), y = int(start.y);
    rig.press(x, y);
    rig.moveMouse(x, y - 30, held); // the top is reached here
    EXPECT_EQ(normalized(paramLoGain), 1);
    rig.moveMouse(x, y - 50, held);
    rig.moveMouse(x, y - 40, held);
    EXPECT_EQ(normalized(paramLoGain), 1) << "still above the crossing";
    rig.moveMouse(x, y - 20, held);
    EXPECT_LT(normalized(paramLoGain), 1);
    rig.moveMouse(x, y - 45, held); // the top again, low in the view
    rig.release(held);

    // The next drag starts above where the last one reached the top, and is not held there.
    const zarvo::Point next = pointOf(UIPostEQ::lowHandle);
    // Checks the premise of what follows. A limit remembered from the last drag could hold this
    // one only if it starts above that place.
    ASSERT_LT(next.y, y - 30);
    rig.drag(int(next.x), int(next.y), 0, 10);
    EXPECT_LT(normalized(paramLoGain), 1);
    EXPECT_TRUE(product.host.gesturesArePaired());
}

// The defaults are 110 Hz and -8 dB, so the shelf is first moved away from both. A plain press
// opens the gestures without setting a value; the one pair of p entries comes from the move with
// alt.
TEST_F(PostEQ, AltPinsAPointToItsDefaultsAndADoubleClickResetsIt) {
    setShelves(300, 6, 7500, -11);
    const zarvo::Point p = pointOf(UIPostEQ::lowHandle);
    product.host.take();
    rig.press(int(p.x), int(p.y));
    rig.moveMouse(int(p.x) + 40, int(p.y) + 30, {.leftButton = true, .alt = true});
    rig.release();
    EXPECT_EQ(product.host.take(), "b20 b21 p21 p20 e20 e21");
    EXPECT_NEAR(product.value(paramLoHz), 110, 1e-6);
    EXPECT_NEAR(product.value(paramLoGain), -8, 1e-6);

    setShelves(300, 6, 7500, -11);
    product.host.take();
    pressOn(UIPostEQ::lowHandle, MouseButton::left, true);
    rig.release();
    // Here each parameter is set as soon as its gesture opens, and both gestures close together,
    // unlike the order in a drag.
    EXPECT_EQ(product.host.take(), "b20 p20 b21 p21 e20 e21");
    EXPECT_NEAR(product.value(paramLoHz), 110, 1e-6);
    EXPECT_NEAR(product.value(paramLoGain), -8, 1e-6);
}

// A second button used to open a second pair of gestures, and the drag went on without its parameters.
TEST_F(PostEQ, ASecondButtonDuringADragKeepsEveryGesturePaired) {
    // The second press lands once on the point already being dragged and once on the other. In
    // both cases the drag passes to the point under the pointer, and the gestures of the former
    // drag must be closed first.
    for (const auto other : {UIPostEQ::lowHandle, UIPostEQ::highHandle}) {
        setShelves(300, 0, 3000, 0);
        pressOn(UIPostEQ::lowHandle);
        rig.moveMouse(int(pointOf(UIPostEQ::lowHandle).x) + 5, int(pointOf(UIPostEQ::lowHandle).y), held);
        const zarvo::Point p = pointOf(other);
        product.host.take();

        const double otherGain = normalized(other == UIPostEQ::lowHandle ? paramLoGain : paramHiGain);
        // Sent straight to the listener so that the state can say that the left button is still
        // down.
        rig.listener().onMouseClick(int(p.x), int(p.y), MouseButton::right, false, held);
        EXPECT_EQ(eq.draggedPoint(), other);
        // Shows that the drag is still alive after the second press: ten pixels up have to raise
        // the gain of the point that took over.
        rig.moveMouse(int(p.x), int(p.y) - 10, {.leftButton = true, .rightButton = true});
        rig.release(held, MouseButton::right);
        rig.release();

        EXPECT_GT(normalized(other == UIPostEQ::lowHandle ? paramLoGain : paramHiGain), otherGain);
        EXPECT_EQ(eq.draggedPoint(), UIPostEQ::noHandle);
        EXPECT_TRUE(product.host.gesturesArePaired()) << product.host.take();
    }
}

// The log writes + when a parameter comes under the mouse and - when it leaves, with its index.
// The two parameters of a point come and go together.
TEST_F(PostEQ, HoveringAPointAnnouncesBothOfItsParametersAndShowsArrows) {
    HoverLog hovers;
    for (int i = paramLoHz; i <= paramHiGain; ++i)
        hovers.watch(product.param(i));
    setShelves(300, 0, 3000, 0);
    const zarvo::Point low = pointOf(UIPostEQ::lowHandle), high = pointOf(UIPostEQ::highHandle);
    const int arrowX = int(low.x), arrowY = int(low.y) + 23; // within the head below the point

    EXPECT_FALSE(looksLike(rig.pixel(arrowX, arrowY), arrow, 60));
    // This is 28 pixels from the point's middle, well outside the drawn ring of radius 9, and
    // still counts as hovering it.
    rig.moveMouse(int(low.x) + 20, int(low.y) - 20);
    EXPECT_EQ(hovers.take(), "+20 +21");
    EXPECT_TRUE(looksLike(rig.pixel(arrowX, arrowY), arrow));

    rig.moveMouse(int(high.x) - 5, int(high.y));
    EXPECT_EQ(hovers.take(), "-20 -21 +22 +23");
    EXPECT_FALSE(looksLike(rig.pixel(arrowX, arrowY), arrow, 60));

    pressOn(UIPostEQ::lowHandle);
    // The test makes no move of its own before this press, yet the hover has to pass from the high
    // point to the low one.
    EXPECT_EQ(hovers.take(), "-22 -23 +20 +21");
    EXPECT_FALSE(looksLike(rig.pixel(arrowX, arrowY), arrow, 60)) << "no arrows while dragged";
    rig.release();
    rig.leaveWindow();
    EXPECT_EQ(hovers.take(), "-20 -21");
}

TEST_F(PostEQ, AClickAwayFromThePointsTakesTheFocusAndChangesNothing) {
    setShelves(300, 0, 3000, 0);
    product.host.take();
    // Row 140 is below the curve area but inside the view, and both points are far above it at 0
    // dB. The click is still taken, so the view gets the focus, but no gesture opens.
    EXPECT_TRUE(rig.click(left + 135, top + 140));
    EXPECT_EQ(product.host.take(), "");
    EXPECT_EQ(product.editor.context().focusedElement(), &eq);
}

// ---------------------------------------------------------------------------------------------------------
// The damping editor, 180 by 99 pixels as in the layout: with the default margin, columns of 18 pixels
// with gaps of 5, and handles 18 pixels high.

class Damping : public testing::Test {
protected:
    static constexpr int left = 10, top = 10;
    // The layers are compared exactly, alpha included, so each part of a column has a colour of
    // its own and one cannot pass for another.
    static constexpr RGBA trail{30, 40, 50, 1}, hole{60, 70, 80, 2}, resonating{255, 17, 108, 3};
    static constexpr RGBA handle{200, 209, 243, 32}, hovered{200, 209, 243, 90}, dragged{200, 209, 243, 170};
    static constexpr RGBA material{125, 52, 100, 255};

    Damping() {
        damp.handleDiffuse = handle;
        damp.handleDiffuseHovered = hovered;
        damp.handleDiffuseDragged = dragged;
        damp.handleMaterial = material;
        damp.handleDepth = 42000;
        damp.handleDepth2 = 65000;
        damp.trailDiffuse = trail;
        damp.trailDepth = 20000;
        damp.holeDiffuse = hole;
        damp.holeDiffuseResonate = resonating;
    }

    // Static and given the rig, as it is called from a member's initializer. The bands' parameters
    // have consecutive indices, which the host's log shows as 32 to 39.
    static std::array<zarvo::FloatParameter*, numBands> bandsOf(ProductRig& rig) {
        std::array<zarvo::FloatParameter*, numBands> bands;
        for (int band = 0; band < numBands; ++band)
            bands[band] = &rig.param(paramBandLF + band);
        return bands;
    }

    double normalized(int band) { return product.param(paramBandLF + band).getNormalized(); }
    void setBand(int band, double normalized) { product.param(paramBandLF + band).setFromHost(normalized); }

    /// A point of a band's column, in window pixels.
    std::pair<int, int> at(int band, int y) { return {left + damp.getRect(band).x1 + 9, top + y}; }
    void press(int band, int y, MouseButton button = MouseButton::left, bool twice = false) {
        const auto [x, windowY] = at(band, y);
        rig.press(x, windowY, {}, button, twice);
    }
    void moveTo(int band, int y, MouseState state = held) {
        const auto [x, windowY] = at(band, y);
        rig.moveMouse(x, windowY, state);
    }

    ProductRig product{{200, 120}};
    TarsinDampWidget& damp =
        product.editor.add<TarsinDampWidget>(Box::rectangle(left, top, 180, 99), bandsOf(product));
    support::EditorRig rig{product.editor};
};

// Whole pixels rarely add up to the width, and the rest is split between the two sides. At 180
// with a margin of 0.25, 8 * 18 + 7 * 5 = 179 leaves one over and the first column stays at 0; at
// 190 three are left and it starts at 1.
TEST_F(Damping, ColumnsShareTheWidthWithEvenGaps) {
    const struct {
        float margin;
        int width;
        Box first, last;
    } cases[] = {
        {0.25f, 180, {0, 0, 18, 99}, {161, 0, 179, 99}},
        {0.18f, 180, {0, 0, 19, 99}, {161, 0, 180, 99}},
        {0.25f, 190, {1, 0, 20, 99}, {169, 0, 188, 99}}, // 190 - 152 = 38: gaps of 5, and 3 left over
    };
    for (const auto& [margin, width, first, last] : cases) {
        damp.marginAmt = margin;
        // The margin is a plain field, and the width of 180 occurs twice in a row. Going through a
        // width one pixel smaller makes the second call a real change of size.
        damp.setPosition(Box::rectangle(left, top, width - 1, 99));
        damp.setPosition(Box::rectangle(left, top, width, 99));
        EXPECT_EQ(damp.getRect(0), first) << margin << " " << width;
        EXPECT_EQ(damp.getRect(7), last) << margin << " " << width;
    }
}

TEST_F(Damping, AColumnIsATrailBelowARidgedHandleAndAHoleAbove) {
    setBand(0, 0);
    setBand(1, 1);
    setBand(2, 0.5);
    const auto depth = [&](int band, int y) { return rig.depth()(at(band, y).first, at(band, y).second).l; };
    const auto diffuse = [&](int band, int y) {
        return rig.diffuse()(at(band, y).first, at(band, y).second);
    };

    // At 0 the handle's rows are 82 to 98, at 1 they are 1 to 17, and at 0.5 they are 42 to 58.
    EXPECT_EQ(depth(0, 82), 65000);
    EXPECT_EQ(depth(0, 90), 42000);
    EXPECT_NEAR(depth(0, 98), 42000 + (65000 - 42000) * 8 / 9, 1);
    EXPECT_EQ(diffuse(0, 81), hole);
    EXPECT_EQ(diffuse(0, 90), handle);
    EXPECT_EQ(rig.material()(at(0, 90).first, at(0, 90).second), material);

    EXPECT_EQ(diffuse(1, 0), hole);
    EXPECT_EQ(depth(1, 1), 65000);
    EXPECT_EQ(depth(1, 9), 42000);
    // Row 5 is halfway between the edge at row 1 and the middle at row 9, which gives 53500.
    EXPECT_NEAR(depth(1, 5), 42000 + (65000 - 42000) * 4 / 8, 1);
    EXPECT_EQ(diffuse(1, 18), trail);
    EXPECT_EQ(depth(1, 98), 20000);

    EXPECT_EQ(diffuse(2, 41), hole);
    EXPECT_EQ(depth(2, 50), 42000);
    EXPECT_EQ(depth(2, 59), 20000);

    // The background shows in the gaps, and a hole keeps the background's height.
    EXPECT_EQ(rig.depth()(left + 20, top + 50), zarvo::defaultDepth);
    EXPECT_EQ(depth(0, 40), zarvo::defaultDepth.l);
}

TEST_F(Damping, AClickSetsTheMouseHeightAndADragThenMovesRelatively) {
    for (const MouseState modifiers : {MouseState{}, MouseState{.ctrl = true}}) {
        const double fine = modifiers.ctrl ? 0.1 : 1;
        product.host.take();
        press(2, 69); // the handle's middle at 69 is 60 of the 81 rows down
        // A click puts the handle's middle under the mouse. The handle is 18 of 99 rows high and
        // so travels 81: row 69 less half a handle is 60, and 1 - 60 / 81 = 0.26.
        EXPECT_NEAR(normalized(2), 1 - 60 / 81.0, 1e-6);
        MouseState moving = modifiers;
        moving.leftButton = true;
        moveTo(2, 60, moving);
        // A drag is measured against the full 99 rows, not the 81 of travel, so 9 rows up add
        // 0.091, or 0.0091 with ctrl.
        EXPECT_NEAR(normalized(2), 1 - 60 / 81.0 + fine * 9 / 99.0, 1e-6);
        rig.release(moving);
        EXPECT_EQ(product.host.take(), "b34 p34 p34 e34");
    }
}

// Entering another band closes the gesture of the last one and sets the new band from the mouse's
// height, as a click does. Band 2 lies between two mouse positions, gets no event of its own and
// keeps its default.
TEST_F(Damping, ARightButtonDragPaintsAcrossTheBands) {
    press(0, 50, MouseButton::right);
    moveTo(1, 30, heldRight);
    moveTo(1, 20, heldRight); // relative within the same band
    moveTo(3, 9, heldRight);  // passes band 2 by
    rig.release(heldRight, MouseButton::right);
    EXPECT_EQ(product.host.take(), "b32 p32 e32 b33 p33 p33 e33 b35 p35 e35");
    EXPECT_NEAR(normalized(0), 1 - 41 / 81.0, 1e-6);
    // Entering at row 30 sets 1 - 21 / 81 = 0.74, and the ten rows up within the band then add
    // 0.10.
    EXPECT_NEAR(normalized(1), 1 - 21 / 81.0 + 10 / 99.0, 1e-6);
    EXPECT_EQ(normalized(2), product.param(paramBand500).getNormalizedDefault());
    EXPECT_EQ(normalized(3), 1);
}

TEST_F(Damping, ARightDoubleClickResetsEveryBandEachInAGestureOfItsOwn) {
    for (int band = 0; band < numBands; ++band)
        setBand(band, 0.1 * band);
    // The first click of the double click. It sets band 2 by itself, so its log is thrown away
    // before the second.
    press(2, 50, MouseButton::right);
    rig.release(heldRight, MouseButton::right);
    product.host.take();

    press(2, 50, MouseButton::right, true);
    rig.release(heldRight, MouseButton::right);
    // The last three entries are the gesture of the pressed band itself, which comes after the
    // reset and leaves the band at its default.
    EXPECT_EQ(product.host.take(), "b32 p32 e32 b33 p33 e33 b34 p34 e34 b35 p35 e35 b36 p36 e36 b37 p37 e37 "
                                   "b38 p38 e38 b39 p39 e39 b34 p34 e34");
    for (int band = 0; band < numBands; ++band)
        EXPECT_EQ(normalized(band), product.param(paramBandLF + band).getNormalizedDefault()) << band;
}

TEST_F(Damping, ABandStaysAtZeroUntilThePointerIsBackAboveWhereItGotThere) {
    damp.sensitivity = 4;
    press(4, 50);
    // The press gave 0.49, and 20 rows down take off 4 * 20 / 99 = 0.81.
    moveTo(4, 70); // far enough for 0
    EXPECT_EQ(normalized(4), 0);
    moveTo(4, 80);
    moveTo(4, 75);
    EXPECT_EQ(normalized(4), 0) << "still below the crossing";
    moveTo(4, 65);
    // Once the pointer is above row 70, where zero was reached, the whole step since the last move
    // counts: 75 to 65 is ten rows, not the five beyond the crossing.
    EXPECT_NEAR(normalized(4), 4 * 10 / 99.0, 1e-6);
    moveTo(4, 80); // 0 again, higher up
    EXPECT_EQ(normalized(4), 0);
    rig.release();

    // The next drag starts below where the last one reached zero, and is not held there.
    press(4, 90);
    EXPECT_EQ(normalized(4), 0);
    // Zero was last reached at row 80. Were that row still remembered, a pointer at 85 would be
    // below it and the band would stay at 0.
    moveTo(4, 85);
    EXPECT_NEAR(normalized(4), 4 * 5 / 99.0, 1e-6);
    rig.release();
    EXPECT_TRUE(product.host.gesturesArePaired());
}

TEST_F(Damping, AResonatingBandRepaintsItsOwnColumnInTheWarningColour) {
    setBand(3, 0.5);
    // Draws what setBand changed, so that the dirty rectangle below comes from sendValues alone.
    rig.render();
    std::array<bool, numBands> flags{};
    flags[3] = true;
    damp.sendValues(flags);
    constexpr int updateMargin = 20; // what the compositor adds around a change on the lit layers
    EXPECT_EQ(
        rig.dirtyRectangle(),
        damp.getRect(3).translate(left, top).grow(updateMargin).intersection(product.editor.position()));
    EXPECT_EQ(rig.diffuse()(at(3, 10).first, at(3, 10).second), resonating);
    EXPECT_EQ(rig.diffuse()(at(2, 10).first, at(2, 10).second), hole);

    damp.sendValues(flags);
    // Sending the same flags again must not cause a repaint.
    EXPECT_TRUE(rig.dirtyRectangle().empty());
    flags[3] = false;
    damp.sendValues(flags);
    EXPECT_EQ(rig.diffuse()(at(3, 10).first, at(3, 10).second), hole);
}

TEST_F(Damping, TheHandleUnderTheMouseAndTheDraggedOneLightUp) {
    HoverLog hovers;
    hovers.watch(product.param(paramBand1k));
    hovers.watch(product.param(paramBand2k));
    setBand(3, 0.5);
    const auto handleOf = [&](int band) { return rig.diffuse()(at(band, 50).first, at(band, 50).second); };

    // Row 20 is above the handle, which covers rows 42 to 58: the whole column counts as hovering
    // its handle.
    moveTo(3, 20, {});
    EXPECT_EQ(handleOf(3), hovered);
    EXPECT_EQ(handleOf(4), handle);
    EXPECT_EQ(hovers.take(), "+35");
    press(3, 50);
    EXPECT_EQ(handleOf(3), dragged);
    rig.release();
    moveTo(4, 20, {});
    EXPECT_EQ(hovers.take(), "-35 +36");
    EXPECT_EQ(handleOf(3), handle);
    rig.leaveWindow();
    EXPECT_EQ(hovers.take(), "-36");
}

TEST_F(Damping, AClickDuringItsOwnDragIsNotTakenAndTheGesturesStayPaired) {
    press(0, 50);
    const double second = normalized(1);
    const auto [x, y] = at(1, 20);
    // Unlike the post EQ, where a second button takes over the drag, this widget refuses the
    // click. Band 1 keeps its value and the log shows the one gesture of band 0.
    EXPECT_FALSE(rig.listener().onMouseClick(x, y, MouseButton::right, false, held));
    rig.release(held, MouseButton::right);
    rig.release();
    EXPECT_EQ(normalized(1), second);
    EXPECT_EQ(product.host.take(), "b32 p32 e32");
}

// ---------------------------------------------------------------------------------------------------------
// The button switch, styled as the product's HQ button.

class ButtonSwitch : public testing::Test {
protected:
    static constexpr RGBA caption{189, 187, 238, 255};

    ButtonSwitch() {
        button.diffuseOn = button.diffuseOff = caption;
        button.depthOn = 43908;
        button.depthOff = 65000;
        button.setCaptionSize(12);
    }

    bool isOn() { return product.param<zarvo::BoolParameter>(paramHQ).value(); }

    // The font is declared before the button that is given it, so it is built earlier and
    // destroyed later.
    ProductRig product{{60, 40}};
    zarvo::Font font{fonts::extraBold()};
    UIButtonSwitch& button = product.editor.add<UIButtonSwitch>(
        Box::rectangle(15, 9, 31, 22), product.param<zarvo::BoolParameter>(paramHQ), "HQ", font);
    support::EditorRig rig{product.editor};
};

TEST_F(ButtonSwitch, AnyButtonFlipsTheParameterInAGestureThatLastsUntilTheRelease) {
    for (const MouseButton which : {MouseButton::left, MouseButton::right, MouseButton::middle}) {
        // The parameter keeps its state from one button to the next, so each round compares with
        // the value just before the press.
        const bool before = isOn();
        rig.press(30, 20, {}, which);
        EXPECT_EQ(product.host.take(), "b41 p41");
        EXPECT_NE(isOn(), before);
        rig.release({}, which);
        EXPECT_EQ(product.host.take(), "e41");
    }
}

TEST_F(ButtonSwitch, AltRestoresTheDefaultAndTellsTheHostEvenWhenNothingChanges) {
    // The parameter is at its default, off, before both clicks. An ordinary click would switch it
    // on; with alt it stays off, and the host still gets a full gesture with a value.
    for (int i = 0; i < 2; ++i) {
        rig.click(30, 20, {.alt = true});
        EXPECT_EQ(product.host.take(), "b41 p41 e41");
        EXPECT_FALSE(isOn());
    }
}

TEST_F(ButtonSwitch, AClickWhileTheButtonIsHeldIsNotTakenAndChangesNothing) {
    rig.press(30, 20);
    EXPECT_FALSE(rig.listener().onMouseClick(30, 20, MouseButton::right, false, held));
    // Still on from the first press: the second one has not flipped it back.
    EXPECT_TRUE(isOn());
    rig.release(held, MouseButton::right);
    rig.release();
    EXPECT_EQ(product.host.take(), "b41 p41 e41");
    EXPECT_TRUE(product.host.gesturesArePaired());
}

TEST_F(ButtonSwitch, TheStateShowsInTheButtonsHeightAndGlow) {
    // The glow is the alpha of the diffuse layer.
    const auto look = [&](int x, int y) {
        return std::pair{int(rig.depth()(x, y).l), int(rig.diffuse()(x, y).a)};
    };
    EXPECT_EQ(look(16, 10), (std::pair{65000, 0}));
    // The last pixel inside: the button covers 15 to 45 across and 9 to 30 down, so 46, 31 is the
    // first one outside.
    EXPECT_EQ(look(45, 30), (std::pair{65000, 0}));
    EXPECT_EQ(look(46, 31), (std::pair{int(zarvo::defaultDepth.l), 0})) << "outside";

    product.param(paramHQ).setFromHost(1);
    EXPECT_EQ(look(16, 10), (std::pair{43908, 210}));
    rig.moveMouse(20, 12);
    EXPECT_EQ(look(16, 10), (std::pair{43908, 255}));
    product.param(paramHQ).setFromHost(0);
    // Off but still under the mouse. The height follows the parameter, while the glow also answers
    // to hovering, so it fades when the mouse leaves.
    EXPECT_EQ(look(16, 10), (std::pair{65000, 255}));
    rig.leaveWindow();
    EXPECT_EQ(look(16, 10), (std::pair{65000, 0}));
}

TEST_F(ButtonSwitch, TheCaptionIsCentredInTheCaptionColour) {
    // The ink's centre, weighted by how far each pixel has moved from the background towards the caption.
    double inkSum = 0, xSum = 0, ySum = 0;
    RGBA inkiest = support::PlainEditor::backgroundDiffuse;
    for (int y = 9; y < 31; ++y)
        for (int x = 15; x < 46; ++x) {
            // Measured in blue: 0 for the background, 1 for the full caption colour, and a
            // fraction at the smoothed edges of the letters.
            const double ink = (rig.diffuse()(x, y).b - support::PlainEditor::backgroundDiffuse.b) /
                               double(caption.b - support::PlainEditor::backgroundDiffuse.b);
            inkSum += ink;
            xSum += ink * (x + 0.5);
            ySum += ink * (y + 0.5);
            if (rig.diffuse()(x, y).b > inkiest.b)
                inkiest = rig.diffuse()(x, y);
        }
    // Enough ink for the centre to mean something; an empty button would make the divisions below
    // meaningless.
    EXPECT_GT(inkSum, 20);
    // Alpha is replaced by 255 because in this layer it holds the glow and not the coverage.
    EXPECT_TRUE(looksLike({inkiest.r, inkiest.g, inkiest.b, 255}, caption, 4));
    EXPECT_NEAR(xSum / inkSum, 15 + 31 / 2.0, 1);
    EXPECT_NEAR(ySum / inkSum, 9 + 22 / 2.0, 1);
}

} // namespace
} // namespace tarsin::test
