// The widgets that show what the engine measures: level meters, the spectrum and the star field.

#include "productrig.h"
#include "tarsin/editor/buttonswitch.h"
#include "tarsin/editor/levelmeter.h"
#include "tarsin/editor/spectrumview.h"
#include "tarsin/editor/starfield.h"
#include "tarsin/fonts/fonts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarsin::test {
namespace {

using zarvo::Box, zarvo::RGBA;

// ---------------------------------------------------------------------------------------------------------
// A meter of 20 by 100 pixels, with a margin of 5 on either side, that shows 0 dB at its top and -100 dB at
// its bottom: a level of -x dB reaches x pixels down.

class LevelMeter : public testing::Test {
protected:
    // The editor of 40 by 120 pixels leaves 10 free around the meter, so at() adds this corner to
    // get from the meter's pixels to the window's.
    static constexpr int left = 10, top = 10;
    static constexpr RGBA peak{255, 0, 0, 255}, level{0, 0, 255, 255}, reduction{0, 255, 0, 255};
    static constexpr RGBA band{255, 255, 0, 255}, line{255, 0, 255, 255};

    UILevelMeter& addMeter(zarvo::Parameter* threshold) {
        UILevelMeter& meter = product.editor.add<UILevelMeter>(Box::rectangle(left, top, 20, 100), threshold);
        meter.maxdB = 0;
        meter.mindB = -100;
        // Reduction has its own scale of 50 dB over the 100 pixels, two pixels for a dB: -20 dB
        // reaches 40 pixels down.
        meter.GRmindB = -50;
        meter.marginHorz = 0.25f;
        meter.colorPeak = peak;
        meter.colorRMS = level;
        meter.colorGR = reduction;
        meter.colorThr = band;
        meter.colorThr2 = line;
        return meter;
    }

    static void send(UILevelMeter& meter, std::vector<float> peaks, std::vector<float> levels,
                     std::vector<float> reductions) {
        // The peaks alone set the channel count, so the other two lists must be at least as long.
        meter.sendValues(int(peaks.size()), peaks, levels, reductions);
    }

    /// A pixel of the meter, in its own coordinates.
    RGBA at(int x, int y) { return rig.pixel(left + x, top + y); }

    ProductRig product{{40, 120}};
    // Declared after the product because it refers to its editor: it is built later and destroyed
    // earlier.
    support::EditorRig rig{product.editor};
};

TEST_F(LevelMeter, BarsReachTheirLevelsBetweenTheMargins) {
    UILevelMeter& meter = addMeter(nullptr);
    // Taken before the first reading, while no bar covers the middle column.
    const RGBA background = at(10, 50);
    // A peak of 0.1 is -20 dB and starts at row 20, a level of 0.01 is -40 dB and starts at row
    // 40, and a reduction of 1 is 0 dB, which has no length.
    send(meter, {0.1f}, {0.01f}, {1});

    EXPECT_EQ(at(10, 10), background);
    EXPECT_TRUE(looksLike(at(10, 30), peak));
    EXPECT_TRUE(looksLike(at(10, 70), level));
    EXPECT_TRUE(looksLike(at(10, 99), level));
    // The bars fill columns 5 to 14, so 3 and 16 probe the margins at a row where the bar is
    // present.
    EXPECT_EQ(at(3, 70), background);
    EXPECT_EQ(at(16, 70), background);

    // Two channels share the width, the left one first, and reduction hangs from the top.
    send(meter, {0.1f, 1}, {0.01f, 0.1f}, {1, 0.1f});
    EXPECT_TRUE(looksLike(at(7, 30), peak));
    EXPECT_TRUE(looksLike(at(12, 10), reduction)) << "-20 dB of -50 dB";
    // The right channel's level starts at row 20, so row 38 also shows that reduction is drawn
    // over it. It ends at 40, and row 42 is level again.
    EXPECT_TRUE(looksLike(at(12, 38), reduction));
    EXPECT_TRUE(looksLike(at(12, 42), level));
    EXPECT_EQ(at(7, 10), background);
}

TEST_F(LevelMeter, TheThresholdFollowsItsParameter) {
    auto& duck = product.param(paramDuck);
    UILevelMeter& meter = addMeter(&duck);
    // An eighth of the height is 12.5 pixels. With the line at row 30, the checks fit a band that
    // reaches half of that, 6.25 pixels, to either side: row 26 is in it and row 23 is not.
    meter.thrSize = 0.125f;
    duck.setFromHost(duck.toNormalized(-30));
    EXPECT_TRUE(looksLike(at(10, 30), line));
    EXPECT_TRUE(looksLike(at(10, 26), band));
    // For a colour that must be absent, a wide tolerance makes the check stricter: the pixel has
    // to be more than 60 away in some channel.
    EXPECT_FALSE(looksLike(at(10, 23), band, 60));

    duck.setFromHost(duck.toNormalized(-60));
    // Asked before the next at(), because reading a pixel draws what is pending.
    EXPECT_NE(rig.dirtyRectangle(), Box{}) << "automation repaints the meter";
    EXPECT_TRUE(looksLike(at(10, 60), line));
    EXPECT_FALSE(looksLike(at(10, 30), line, 60));

    // The second meter takes the same rectangle, so the first has to be hidden or its line could
    // still show at row 60.
    meter.setVisible(false);
    addMeter(nullptr);
    EXPECT_FALSE(looksLike(at(10, 60), line, 60)) << "a meter without a threshold shows none";
}

TEST_F(LevelMeter, OnlyAReadingThatMovesRepaints) {
    UILevelMeter& meter = addMeter(nullptr);
    const RGBA background = at(10, 50);
    send(meter, {0.1f}, {0.01f}, {1});
    // Clears the dirty rectangle, so that whatever is dirty below comes from the later readings.
    rig.render();

    send(meter, {0.1f}, {0.01f}, {1});
    EXPECT_EQ(rig.dirtyRectangle(), Box{});
    send(meter, {0.100001f}, {0.01f}, {1}); // 0.0001 dB
    EXPECT_EQ(rig.dirtyRectangle(), Box{});
    send(meter, {NAN}, {NAN}, {NAN});
    EXPECT_EQ(rig.dirtyRectangle(), Box{}) << "a reading that is no number keeps the last";
    // Row 70 is still inside the bar of the -40 dB reading, which starts at row 40.
    EXPECT_TRUE(looksLike(at(10, 70), level));

    send(meter, {0}, {0}, {1});
    EXPECT_NE(rig.dirtyRectangle(), Box{});
    EXPECT_EQ(at(10, 70), background) << "silence sits at -140 dB, below the meter";
    EXPECT_EQ(at(10, 99), background);
}

// ---------------------------------------------------------------------------------------------------------
// The spectrum, at the layout's size, from -90 dB at the bottom to +10 dB at the top.

class SpectrumView : public testing::Test {
protected:
    static constexpr int left = 10, top = 10, width = 270, height = 153;
    using Spectrum = std::array<float, UIFFTView::points>;

    SpectrumView() {
        view.colorSpectrumRMS_top = {255, 0, 0, 255};
        view.colorSpectrumRMS_mid = {0, 255, 0, 255};
        view.colorSpectrumRMS_bot = {0, 0, 255, 255};
        view.colorSpectrumPeaks = {255, 255, 255, 255};
        view.minDB = -90;
        view.maxDB = 10;
        view.minimumAnimationDelta = 1.0f / 24;
        // Must come before any spectrum is delivered: isBackground() compares every later picture
        // with this one, exactly, so even a faint anti-aliased edge counts as drawing.
        background = rig.snapshot();
    }

    static Spectrum flat(float db) {
        Spectrum spectrum;
        spectrum.fill(db);
        return spectrum;
    }

    /// Delivers the spectrum twelve times a second, as the editor does, while the view animates.
    void deliver(const Spectrum& spectrum, double seconds) {
        // One second is 60 ticks with a spectrum on every fifth, twelve in all. The first tick
        // always has one, so even a short delivery changes the input.
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            if (frame % 5 == 0)
                view.setSpectrum(spectrum);
            rig.tick();
        }
    }

    bool isBackground(int x, int y) { return rig.pixel(left + x, top + y) == background(left + x, top + y); }

    /// The highest row that the drawing reaches in a column; `height` for none.
    int topOfDrawing(int x) {
        int y = 0;
        while (y < height && isBackground(x, y))
            ++y;
        return y;
    }

    // The order of these members matters: the view lives in the editor, the rig draws the editor,
    // and the constructor's body needs all of them to take the background.
    support::PlainEditor editor{zarvo::Size{290, 173}};
    UIFFTView& view = editor.add<UIFFTView>(Box::rectangle(left, top, width, height));
    support::EditorRig rig{editor};
    zarvo::OwnedImage<RGBA> background;
};

TEST_F(SpectrumView, TheLevelAreaFollowsTheDeliveredSpectrumInAGradient) {
    deliver(flat(-40), 1);
    // The middle and both ends, since a flat spectrum must give a level curve across the whole
    // width. -40 dB is halfway from -90 to +10 dB, which is row 76.5 of 153.
    for (const int x : {1, 135, 268}) {
        EXPECT_NEAR(topOfDrawing(x), height / 2.0, 1.5) << x;
        EXPECT_TRUE(isBackground(x, 70)) << x;
    }
    // Row 80 lies just under the curve, near the gradient's green middle, and row 150 close to its
    // blue bottom.
    const RGBA middle = rig.pixel(left + 135, top + 80), bottom = rig.pixel(left + 135, top + 150);
    EXPECT_GT(middle.g, middle.b);
    EXPECT_GT(bottom.b, bottom.g);
}

TEST_F(SpectrumView, BinsArePlacedByNoteFrom80HzAtTheLeftTo18kHzAtTheRight) {
    const auto note = [](double hz) { return 69 + 12 * std::log2(hz / 440); };
    for (const int bin : {10, 100, 250}) {
        Spectrum spectrum = flat(-90);
        // 0 dB stays 10 dB below the top of the view, so the peak is not cut off and its column
        // can be told.
        spectrum[bin] = 0;
        // The view is kept from one bin to the next, so this second must also suffice for the
        // previous peak to sink.
        deliver(spectrum, 1);
        int peakColumn = 0;
        for (int x = 0; x < width; ++x)
            if (topOfDrawing(x) < topOfDrawing(peakColumn))
                peakColumn = x;
        // Bins lie evenly in hertz, about 62.4 Hz apart, but columns lie evenly in notes. Bin 10
        // is at 704 Hz, 3.14 of the 7.81 octaves above 80 Hz, and so at column 108.
        const double hz = 80 + bin * 17920.0 / 287;
        EXPECT_NEAR(peakColumn, (note(hz) - note(80)) / (note(18000) - note(80)) * width, 1.5) << bin;
    }
}

TEST_F(SpectrumView, WithoutDataTheCurvesFallAndThenStopRepainting) {
    for (int frame = 0; frame < 30; ++frame) {
        rig.tick();
        EXPECT_EQ(rig.dirtyRectangle(), Box{}) << "nothing delivered yet";
    }

    deliver(flat(-40), 1);
    // The last spectrum came five ticks before the delivery ended, so the view has now been
    // without data for about 0.58 seconds.
    rig.animateFor(0.5);
    EXPECT_NEAR(topOfDrawing(135), height / 2.0, 1.5) << "the last spectrum is still current";
    rig.animateFor(1.5);
    EXPECT_EQ(topOfDrawing(135), height);
    // Longer than the minimum animation delta of 1/24 second, so a single tick is enough for a
    // step to fall due.
    rig.tick(0.05);
    EXPECT_EQ(rig.dirtyRectangle(), Box{});
}

TEST_F(SpectrumView, ThePeakAreaHoldsTheLoudestLevelAndDecidesAboutRepainting) {
    // With the level area off, topOfDrawing() measures the peak area alone.
    view.drawRMS = false;
    view.drawPeaks = true;
    deliver(flat(-20), 0.5);
    deliver(flat(-60), 0.1);
    // -20 dB lies at row 46 and -60 dB at row 107. The limit of row 91 below is between them, so a
    // peak that had already followed the quieter spectrum would fail.
    const int held = topOfDrawing(135);
    EXPECT_LT(held, topOfDrawing(135) + 1);
    EXPECT_LT(held, int(height * 0.6)) << "well above where -60 dB lies";
    view.drawPeaks = false;
    rig.animateFor(0.1);
    EXPECT_NE(rig.dirtyRectangle(), Box{}) << "an undrawn peak curve keeps the view repainting";
}

// A level that was no number used to stay in the smoothing for good.
TEST_F(SpectrumView, ALevelThatIsNoNumberReadsAsSilence) {
    deliver(flat(NAN), 0.5);
    deliver(flat(INFINITY), 0.5);
    // Arithmetic with NaN yields NaN again, so one that got into the smoothing would outlast any
    // number of good spectra.
    deliver(flat(-40), 1);
    EXPECT_NEAR(topOfDrawing(135), height / 2.0, 1.5);
}

// ---------------------------------------------------------------------------------------------------------
// The star field, at the default height so that its lengths are pixels.

class Starfield : public testing::Test {
protected:
    Starfield() {
        // A fixed seed gives the same births in every run, which the checks on their spread rely
        // on.
        stars.seed(12345);
        stars.setPosition(Box::rectangle(0, 0, 300, 585));
    }

    /// The layout script's look.
    void styleAsTheProduct() {
        stars.starRadius = 3;
        stars.speed = 3;
        stars.xspeed = 0;
        stars.yspeed = 3;
        stars.extinction = 0.97f;
        stars.yExponent = 1;
        stars.distEffect = 1.5f;
        stars.distOffset = 0.2f;
        stars.extinctThr = 0.015f;
        stars.yOffset = -4;
    }

    void steps(int count) {
        for (int i = 0; i < count; ++i)
            stars.animationStep();
    }

    ProductRig product{{300, 585}};
    UIStarfield& stars = product.editor.add<UIStarfield>(Box::rectangle(0, 0, 300, 585));
};

TEST_F(Starfield, TheBirthRateFollowsTheReverbLevel) {
    // The cases fit a target of about 2550 times the level, truncated: 2.55 gives 2 and 25.5 gives
    // 25. From 0.1 on it is capped, so a level of 10 asks for no more.
    const struct {
        float level;
        int lowest, highest;
    } cases[] = {{0, 0, 0},       {NAN, 0, 0},      {1e-4f, 0, 0}, {1e-3f, 2, 2},
                 {1e-2f, 25, 25}, {0.1f, 255, 256}, {10, 255, 256}};
    for (const auto& [level, lowest, highest] : cases) {
        stars.setReverbRMSLin(level);
        EXPECT_GE(stars.spawnTarget(), lowest) << level;
        EXPECT_LE(stars.spawnTarget(), highest) << level;
    }

    // The rate glides there with a time constant of five seconds. Still stars that never fade show the
    // births of each step.
    stars.extinction = 1;
    stars.speed = stars.xspeed = stars.yspeed = 0;
    const auto birthsInOneStep = [&] {
        // The difference is unsigned and counts births only as long as no star dies in the step.
        const std::size_t before = stars.stars().size();
        steps(1);
        return stars.stars().size() - before;
    };
    // The loop above changed only the target and took no step, so the rate still starts from zero.
    stars.setReverbRMSLin(0.01f);
    EXPECT_EQ(birthsInOneStep(), 0u) << "25 x (1 - exp(-1 / 60)) is below one";
    // At twelve steps a second, five seconds are 60 steps: one was taken above and 59 follow here.
    // The next is the 61st, where the rate is 15.95 and still truncates to 15.
    steps(59);
    EXPECT_EQ(birthsInOneStep(), 15u) << "25 x (1 - exp(-1))";
    steps(300);
    EXPECT_EQ(birthsInOneStep(), 24u) << "all but a hair of 25, truncated";
}

TEST_F(Starfield, StarsAreBornAboveTheTopAcrossTheWidthAndDriftDown) {
    styleAsTheProduct();
    stars.setReverbRMSLin(1);
    steps(10); // too few for the fastest to reach the top
    // A copy, because the field's own list moves on with the steps below.
    const std::vector<UIStarfield::Star> born = stars.stars();
    ASSERT_GT(born.size(), 20u);
    float leftmost = 300, rightmost = 0;
    for (const UIStarfield::Star& star : born) {
        EXPECT_LT(star.y, 0);
        // The bound works out at 67.5 pixels above the top edge.
        EXPECT_GT(star.y, -3 * 1.5f * 3 / 0.2f);
        EXPECT_GT(star.vy, 0);
        leftmost = std::min(leftmost, star.x);
        rightmost = std::max(rightmost, star.x);
    }
    EXPECT_LT(leftmost, 30);
    EXPECT_GT(rightmost, 270);

    stars.setReverbRMSLin(0);
    steps(10);
    // Comparing by index needs the first ten stars to be alive and in their old places after the
    // further steps.
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_GT(stars.stars()[i].y, born[i].y);
}

TEST_F(Starfield, StarsDieOutsideTheirWayOutOrWhenTooSmall) {
    // With the defaults a star's margin beyond the edges is 2 / 0.5 = 4 pixels.
    const struct {
        // Positions are in pixels and velocities in pixels a second, so 12 is one pixel a step. At
        // 305 a star is past the margin at 304 and dies even when it stands still, whereas one at
        // -30 that moves inwards is spared.
        float x, y, vx, vy, size;
        bool survives;
    } cases[] = {
        {-3, 100, -12, 0, 1, true},     {-5, 100, -12, 0, 1, false}, {302, 100, 12, 0, 1, true},
        {305, 100, 12, 0, 1, false},    {305, 100, 0, 0, 1, false},  {-30, 100, 12, 0, 1, true},
        {100, -5, 0, -12, 1, false},    {100, -30, 0, 12, 1, true},  {100, 589, 0, 12, 1, false},
        {100, 100, 0, 0, 0.05f, false},
    };
    for (const auto& [x, y, vx, vy, size, survives] : cases) {
        stars.addStar(x, y, vx, vy, size);
        steps(1);
        EXPECT_EQ(stars.stars().size(), survives ? 1u : 0u) << x << ", " << y;
        // The star that enters from -30 has only come to 71 by now, well inside the field, so it
        // can't have left by an edge.
        steps(100);
        EXPECT_EQ(stars.stars().size(), 0u) << "each shrinks away";
    }

    // No step runs in between, so no star dies and the limit alone decides the count.
    for (int i = 0; i < UIStarfield::maxStars + 10; ++i)
        stars.addStar(150, 300, 0, 0, 1);
    EXPECT_EQ(stars.stars().size(), std::size_t(UIStarfield::maxStars));
}

TEST_F(Starfield, AResizeKeepsWhereStarsAreAndHowTheyMove) {
    // Stars keep their velocity in pixels a step: 120 a second becomes 10, which the doubled size
    // turns into 20. Positions scale by the same factor.
    stars.addStar(150, 290, 120, 60, 1);
    stars.setPosition(Box::rectangle(0, 0, 600, 1170));
    const UIStarfield::Star star = stars.stars()[0];
    EXPECT_FLOAT_EQ(star.x, 300);
    EXPECT_FLOAT_EQ(star.y, 580);
    EXPECT_FLOAT_EQ(star.vx, 20);
    EXPECT_FLOAT_EQ(star.vy, 10);
}

TEST_F(Starfield, AStarIsADiamondOfAddedLightAndOnlyItsNeighbourhoodRepaints) {
    support::EditorRig rig(product.editor);
    const zarvo::OwnedImage<RGBA> background = rig.snapshot();
    stars.starRadius = 4;
    stars.addStar(100, 100, 0, 0, 1);
    // A step takes 1/12 second, about 0.083, so this tick runs just one. The box reaches four
    // pixels to either side of 100, with its right and bottom edges exclusive: 96 to 105.
    rig.tick(0.1);
    EXPECT_EQ(rig.dirtyRectangle(), (Box{96, 96, 105, 105}));

    const auto brighter = [&](int x, int y) { return rig.pixel(x, y).g > background(x, y).g + 60; };
    EXPECT_TRUE(brighter(100, 100));
    EXPECT_TRUE(brighter(102, 100));
    EXPECT_TRUE(brighter(100, 98));
    // In a diamond the two distances add up: 2 + 2 reaches the radius of 4, where no light is
    // left, while (102, 100) is only 2 away.
    EXPECT_FALSE(brighter(102, 102));
    EXPECT_EQ(rig.pixel(110, 100), background(110, 100));
}

TEST_F(Starfield, ARepaintOfASmallAreaDrawsEveryStarThatReachesIntoIt) {
    support::EditorRig rig(product.editor);
    stars.starRadius = 6;
    // The remainders scatter the stars without chance. The pairs repeat only after 11700, so no
    // two of the 3000 share a position.
    for (int i = 0; i < 3000; ++i)
        stars.addStar(float(i * 7919 % 300), float(i * 104729 % 585), 0, 0, 1);
    rig.render();
    // The areas are 3, 1 and 2 pixels thin against a radius of 6, so many stars that reach into
    // them have their centres outside.
    for (const Box area : {Box{50, 50, 53, 90}, Box{100, 100, 140, 101}, Box{0, 0, 300, 2}})
        product.editor.setDirty(area, zarvo::UILayer::rawOnly);
    // An owned copy, since the next render draws into the picture that the rig hands out by
    // reference. No tick comes between the two, so both show the same stars.
    const zarvo::OwnedImage<RGBA> partly = rig.snapshot();
    product.editor.setDirtyWhole(zarvo::UILayer::rawOnly);
    const zarvo::ImageRef<const RGBA> wholly = rig.render();
    int differing = 0;
    for (int y = 0; y < wholly.height; ++y)
        for (int x = 0; x < wholly.width; ++x)
            differing += !looksLike(partly(x, y), wholly(x, y), 3);
    EXPECT_EQ(differing, 0);
}

TEST_F(Starfield, TheFieldMovesTwelveStepsASecondAndCatchesUpHalfASecondAtMost) {
    support::EditorRig rig(product.editor);
    stars.extinction = 1;
    stars.addStar(100, 100, 12, 0, 1);
    // 0.2 seconds hold 2.4 steps, of which two whole ones run, at one pixel each.
    rig.tick(0.2);
    EXPECT_FLOAT_EQ(stars.stars()[0].x, 102);
    // Five seconds would be 60 steps, but half a second allows six: 102 + 6 = 108.
    rig.tick(5);
    EXPECT_FLOAT_EQ(stars.stars()[0].x, 108);
}

TEST_F(Starfield, ClicksGoThroughToTheWidgetsBelow) {
    zarvo::Font font(fonts::extraBold());
    product.editor.add<UIButtonSwitch>(Box::rectangle(50, 50, 30, 20),
                                       product.param<zarvo::BoolParameter>(paramHQ), "HQ", font);
    // Puts the stars above the button, which shares the point (60, 60) with them, so the click has
    // to pass through.
    stars.setZOrder(9); // as in the product
    support::EditorRig rig(product.editor);
    EXPECT_TRUE(rig.click(60, 60));
    EXPECT_TRUE(product.param<zarvo::BoolParameter>(paramHQ).value());
}

} // namespace
} // namespace tarsin::test
