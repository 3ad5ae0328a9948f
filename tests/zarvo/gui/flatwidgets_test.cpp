// What the flat widgets do to the finished picture.

#include "support/editorrig.h"
#include "testwidgets.h"
#include "zarvo/flatwidgets/colorcorrection.h"
#include "zarvo/flatwidgets/windowresizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace zarvo {
namespace {

// A contrast beyond the full S-curve bends the darkest levels below 0 and the brightest above 255, which
// used to wrap around: black turned white and white black.
TEST(ColorCorrection, AContrastBeyondTheCurveStopsAtBlackAndWhite) {
    // The blocks sit near the ends, not on them: 0 and 255 are fixed points of a smoothstep, so
    // they would not be pushed out of range as 20 and 235 are.
    support::PlainEditor editor(Size{20, 10});
    editor.add<test::Block>({0, 0, 10, 10}, flagRaw, RGBA{20, 20, 20, 255});
    editor.add<test::Block>({10, 0, 20, 10}, flagRaw, RGBA{235, 235, 235, 255});
    auto& grading = editor.add<UIColorCorrection>({0, 0, 20, 10});
    // Above the blocks, so that it grades what they have drawn.
    grading.setZOrder(1);
    grading.setLiftGammaGainContrast(0, 1, 1, 2);
    support::EditorRig rig(editor);
    EXPECT_EQ(rig.pixel(5, 5), (RGBA{0, 0, 0, 255}));
    EXPECT_EQ(rig.pixel(15, 5), (RGBA{255, 255, 255, 255}));
}

// Four grey levels through one grading, which each channel applies alike.
TEST(ColorCorrection, LiftGammaGainAndContrastBendTheLevels) {
    constexpr std::uint8_t levels[] = {0, 64, 128, 192, 255};
    // Each row changes at most one setting and leaves the others at their defaults, which alter
    // nothing. Lift raises black and keeps white: 64 becomes 51 + 64 x 0.8 = 102. Gamma is a root,
    // so 2 takes 64 to 255 x sqrt(64 / 255) = 128. Gain multiplies, and 255 x 0.5 rounds up to
    // 128.
    const struct {
        UIColorCorrection::Grading grading;
        std::array<int, 5> graded;
    } cases[] = {
        {{}, {0, 64, 128, 192, 255}},
        {{.gain = 0.5f}, {0, 32, 64, 96, 128}},
        {{.lift = 0.2f}, {51, 102, 153, 205, 255}},
        {{.gamma = 2}, {0, 128, 181, 221, 255}},
        {{.contrast = 1}, {0, 40, 128, 216, 255}}, // a smoothstep: darker below the middle, brighter above
    };
    for (const auto& [grading, graded] : cases) {
        SCOPED_TRACE(testing::Message() << grading.lift << " " << grading.gamma << " " << grading.gain << " "
                                        << grading.contrast);
        support::PlainEditor editor(Size{50, 10});
        for (int i = 0; i < 5; ++i) {
            const std::uint8_t level = levels[i];
            editor.add<test::Block>(Box::rectangle(10 * i, 0, 10, 10), flagRaw,
                                    RGBA{level, level, level, 255});
        }
        auto& correction = editor.add<UIColorCorrection>({0, 0, 50, 10});
        correction.setZOrder(1);
        correction.setLiftGammaGainContrast(grading.lift, grading.gamma, grading.gain, grading.contrast);
        support::EditorRig rig(editor);
        for (int i = 0; i < 5; ++i) {
            const RGBA pixel = rig.pixel(10 * i + 5, 5);
            EXPECT_EQ(pixel.r, graded[i]) << int(levels[i]);
            EXPECT_EQ(pixel.b, pixel.r);
            EXPECT_EQ(pixel.a, 255);
        }
    }
}

TEST(ColorCorrection, AClickFallsThroughToTheWidgetBelow) {
    test::Events events;
    support::PlainEditor editor(Size{20, 20});
    editor.add<test::Reporter<test::Events>>({0, 0, 20, 20}, events, "below");
    // It covers the reporter and lies above it, so a click that it took would not get there.
    editor.add<UIColorCorrection>({0, 0, 20, 20}).setZOrder(1);
    support::EditorRig rig(editor);
    rig.click(10, 10);
    // Searched for, because the list also holds other events, such as the pointer's entry.
    EXPECT_NE(std::ranges::find(events, "below click 10,10"), events.end());
}

// An editor that may be 100 or 200 pixels a side, with the handle over its last 20. The rig is
// declared last because it needs the finished editor and must be gone before it.
class WindowResizer : public testing::Test {
protected:
    static constexpr float scales[] = {1, 2};
    static constexpr MouseState held{.leftButton = true};

    /// The reddest pixel of the corner stripe.
    int redness() {
        // Red less green, so that a grey of any brightness counts as 0.
        const RGBA corner = rig.pixel(98, 98);
        return corner.r - corner.g;
    }

    support::PlainEditor editor{SizeConstraints::scaleList({100, 100}, scales)};
    UIWindowResizer& resizer = editor.add<UIWindowResizer>({80, 80, 100, 100});
    support::EditorRig rig{editor};
};

TEST_F(WindowResizer, AnEditorOfOneSizeHasNoHandleToTake) {
    test::Events events;
    support::PlainEditor fixed(Size{100, 100});
    fixed.add<test::Reporter<test::Events>>({0, 0, 100, 100}, events, "below");
    // The handle lies on top, so the click reaches the reporter only because the handle declines
    // it.
    fixed.add<UIWindowResizer>({80, 80, 100, 100}).setZOrder(1);
    support::EditorRig fixedRig(fixed);
    fixedRig.drag(90, 90, 40, 40);
    EXPECT_NE(std::ranges::find(events, "below click 90,90"), events.end());
    EXPECT_TRUE(fixedRig.resizeRequests.empty());
}

TEST_F(WindowResizer, LessThanHalfAStepAsksForNothing) {
    rig.press(90, 90);
    // A travel of 40 points to 140, nearer to 100 than to 200, so nothing is sent. At 160 the
    // travel is 70, past the halfway 50, and 200 is asked for. The release adds no second request.
    rig.moveMouse(130, 130, held);
    EXPECT_TRUE(rig.resizeRequests.empty());
    rig.moveMouse(160, 160, held);
    rig.release(held);
    EXPECT_EQ(rig.resizeRequests, (std::vector{Size{200, 200}}));
}

TEST_F(WindowResizer, ARefusedSizeShowsTheFailureColourForItsTime) {
    // Both must refuse, because an editor whose host says no may still resize its window itself.
    rig.hostAcceptsResize = rig.windowAcceptsResize = false;
    rig.moveMouse(90, 90);
    const int hovered = redness();
    rig.drag(90, 90, 80, 80);
    rig.tick();
    EXPECT_GT(redness(), hovered + 40);
    rig.animateFor(1.1);
    EXPECT_GT(redness(), hovered + 40) << "still within 1.2 s";
    // Together with the 1.1 s before, this makes 1.3 s, just past the limit.
    rig.animateFor(0.2);
    EXPECT_LT(redness(), hovered + 10);
}

} // namespace
} // namespace zarvo
