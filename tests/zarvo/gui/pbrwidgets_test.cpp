// The knob, the slider and the picture widgets: how a drag moves their values, and what they leave on the
// layers.

#include "support/editorrig.h"
#include "zarvo/client/discreteparams.h"
#include "zarvo/client/floatparams.h"
#include "zarvo/pbrwidgets/imageknob.h"
#include "zarvo/pbrwidgets/knobimage.h"
#include "zarvo/pbrwidgets/logo.h"
#include "zarvo/pbrwidgets/slider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace zarvo {
namespace {

/// A knob whose face is left out.
struct BareKnob : UIKnob {
    using UIKnob::UIKnob;
    void drawKnob(ImageRef<RGBA>, ImageRef<L16>, ImageRef<RGBA>, std::span<const Box>) override {}
};

/// A knob of 100 pixels and a slider of 200, each at its default sensitivity, on one parameter.
class Drag : public testing::Test {
protected:
    static constexpr Box knobBox{0, 0, 100, 100}, sliderBox{200, 10, 220, 210};
    static constexpr MouseState held{.leftButton = true};

    LinearFloatParameter level{0, "Level", "", 0, 1, 0.5};
    support::PlainEditor editor{Size{300, 220}};
    BareKnob& knob = editor.add<BareKnob>(knobBox, level);
    UISlider& slider = editor.add<UISlider>(sliderBox, level);
    support::EditorRig rig{editor};
};

// A quarter of the range for each height of the knob, the whole range for each height of the slider, and a
// tenth of that with Ctrl or Shift.
TEST_F(Drag, EachHeightOfTravelMovesTheValueByTheSensitivity) {
    const struct {
        const char* widget;
        int x, y, dy;
        MouseState modifiers;
        double change;
    } cases[] = {
        {"knob", 50, 50, 20, {}, -0.05},
        {"knob", 50, 50, 20, {.ctrl = true}, -0.005},
        {"knob", 50, 50, 20, {.shift = true}, -0.005},
        {"knob", 50, 50, -40, {}, 0.1},
        {"slider", 210, 110, -10, {}, 0.05},
        {"slider", 210, 110, -10, {.ctrl = true}, 0.005},
        {"slider", 210, 110, -10, {.shift = true}, 0.005},
        {"slider", 210, 110, 40, {}, -0.2},
    };
    for (const auto& [widget, x, y, dy, modifiers, change] : cases) {
        SCOPED_TRACE(testing::Message() << widget << " by " << dy << (modifiers.ctrl ? " ctrl" : "")
                                        << (modifiers.shift ? " shift" : ""));
        level.setFromHost(0.5);
        rig.drag(x, y, 0, dy, modifiers);
        EXPECT_NEAR(level.getNormalized() - 0.5, change, 1e-6);
    }
}

TEST_F(Drag, AClickMovesNothingAndOnlyTheKnobsDiscTakesIt) {
    level.setFromHost(0.3);
    EXPECT_TRUE(rig.click(210, 15)) << "far from the slider's handle";
    EXPECT_FALSE(rig.click(3, 3)) << "the knob's corner, outside its disc";
    EXPECT_TRUE(rig.click(50, 3));
    EXPECT_EQ(level.getNormalized(), 0.3);
}

// A knob wider than it is high turns on the disc in its middle.
TEST_F(Drag, AWideKnobTakesClicksOnTheDiscInItsMiddle) {
    knob.setPosition({0, 0, 90, 60});
    EXPECT_FALSE(rig.click(14, 30));
    EXPECT_TRUE(rig.click(16, 30));
    EXPECT_TRUE(rig.click(73, 30));
    EXPECT_FALSE(rig.click(75, 30));
}

// Once the value is held at the bottom, only coming back above the point where it got there moves it.
TEST_F(Drag, TheBottomHoldsUntilThePointerIsBackAboveWhereItWasReached) {
    for (const int x : {50, 210}) {
        SCOPED_TRACE(x == 50 ? "knob" : "slider");
        knob.sensivity = 1;
        slider.sensivity = 2;
        level.setFromHost(0.5);
        rig.press(x, 50);
        rig.moveMouse(x, 100, held); // the bottom is reached here
        rig.moveMouse(x, 150, held);
        EXPECT_EQ(level.getNormalized(), 0);
        rig.moveMouse(x, 120, held);
        EXPECT_EQ(level.getNormalized(), 0) << "still below where the bottom was reached";
        rig.moveMouse(x, 90, held);
        EXPECT_GT(level.getNormalized(), 0);
        rig.release(held);
    }
}

TEST_F(Drag, AltHoldsTheDefaultAndTheDragGoesOnFromThereWhenItIsLetGo) {
    level.setFromHost(0.9);
    rig.press(50, 50);
    rig.moveMouse(50, 60, {.leftButton = true, .alt = true});
    EXPECT_EQ(level.getNormalized(), 0.5);
    rig.moveMouse(50, 40, held);
    EXPECT_NEAR(level.getNormalized(), 0.5 + 0.25 * 0.2, 1e-6);
    rig.release(held);
}

// Each step of a slow drag rounds to the same step of an integer parameter, so what it rounds away must add
// up until the next step is reached.
TEST(Slider, ASlowDragOfAnIntegerParameterAddsUpToTheNextStep) {
    IntegerParameter steps(0, "Steps", "", 0, 4, 0);
    support::PlainEditor editor(Size{20, 200});
    editor.add<UISlider>({0, 0, 20, 200}, steps);
    support::EditorRig rig(editor);
    rig.press(10, 150);
    for (int y = 148; y >= 110; y -= 2)
        rig.moveMouse(10, y, {.leftButton = true});
    rig.release({.leftButton = true});
    EXPECT_GE(steps.value(), 1);
}

// The glow of an opaque logo and that of the whole element used to wrap past the top, into dark specks.
TEST(Logo, ItsGlowStopsAtTheTopOfTheRange) {
    OwnedImage<RGBA> picture(8, 8);
    picture.fill({255, 255, 255, 255});
    support::PlainEditor editor(Size{20, 20});
    UILogo& logo = editor.add<UILogo>({0, 0, 20, 20}, std::move(picture));
    logo.emissiveOff = 255;
    logo.defaultEmissive = 100;
    support::EditorRig rig(editor);
    EXPECT_EQ(rig.diffuse()(10, 10).a, 255);
}

// An opaque pixel glows by `emissiveOn` once the pointer has rested on the logo, and by `emissiveOff` once it
// has left.
TEST(Logo, GlowsUnderThePointerAndTakesNoClickWithoutALink) {
    OwnedImage<RGBA> picture(20, 20);
    picture.fill({255, 255, 255, 255});
    support::PlainEditor editor(Size{20, 20});
    UILogo& logo = editor.add<UILogo>({0, 0, 20, 20}, std::move(picture));
    logo.emissiveOn = 60;
    logo.targetURL = {};
    support::EditorRig rig(editor);
    EXPECT_EQ(rig.diffuse()(10, 10).a, 0);
    rig.moveMouse(10, 10);
    rig.animateFor(1);
    EXPECT_EQ(rig.diffuse()(10, 10).a, 60);
    EXPECT_FALSE(rig.click(10, 10));
    rig.leaveWindow();
    rig.animateFor(1);
    EXPECT_EQ(rig.diffuse()(10, 10).a, 0);
}

// A slider of 20 by 200 with the default shares: a groove 4 wide from column 8 and from row 23 to 177, and a
// handle 14 wide from column 3 and 50 high, which travels 150 rows.
class SliderPicture : public testing::Test {
protected:
    static constexpr RGBA unlit{1, 2, 3, 4}, lit{5, 6, 7, 8}, litBelow{9, 10, 11, 12}, handle{13, 14, 15, 16};
    static constexpr RGBA handleMaterial{17, 18, 19, 255};

    SliderPicture() {
        slider.unlitTrailDiffuse = unlit;
        slider.litTrailDiffuse = lit;
        slider.litTrailDiffuseAlt = litBelow;
        slider.handleDiffuse = handle;
        slider.handleMaterial = handleMaterial;
    }

    /// The rows or the columns of the handle, where it has its material.
    std::pair<int, int> handleSpan(bool rows) {
        int first = -1, last = -1;
        for (int i = 0; i < (rows ? 200 : 20); ++i)
            if (rig.material()(rows ? 10 : i, rows ? i : 140) == handleMaterial) {
                first = first < 0 ? i : first;
                last = i;
            }
        return {first, last + 1};
    }

    LinearFloatParameter level{0, "Level", "", 0, 1, 0.2};
    support::PlainEditor editor{Size{20, 200}};
    UISlider& slider = editor.add<UISlider>({0, 0, 20, 200}, level);
    support::EditorRig rig{editor};
};

// Below its base the trail lights from the value up to the base, in the other colour.
TEST_F(SliderPicture, TheTrailIsLitBetweenTheValueAndTheBase) {
    slider.legacyDiffuse = false;
    slider.trailBase = 0.5f;
    rig.render();
    EXPECT_EQ(handleSpan(true), (std::pair{120, 170})) << "at 0.2";
    const struct {
        int row;
        RGBA diffuse;
    } rows[] = {{23, unlit}, {99, unlit}, {100, litBelow}, {119, litBelow}, {120, handle}, {175, unlit}};
    for (const auto& [row, diffuse] : rows)
        EXPECT_EQ(rig.diffuse()(9, row), diffuse) << row;
    EXPECT_EQ(rig.depth()(9, 50).l, 30000) << "the groove";
    EXPECT_EQ(rig.depth()(9, 10), defaultDepth) << "above the groove";
    EXPECT_EQ(rig.depth()(6, 50), defaultDepth) << "beside the groove";

    level.setFromHost(0.7);
    EXPECT_EQ(rig.diffuse()(9, 97), lit) << "below the handle, which is at 45 to 95 now";
    EXPECT_EQ(rig.diffuse()(9, 101), unlit);
}

// The older trail runs two rows past the handle's centre at either end: from 23 to 177 here.
TEST_F(SliderPicture, TheOlderTrailFollowsTheHandlesCentre) {
    const struct {
        float value;
        int row;
        RGBA diffuse;
    } cases[] = {{0.2f, 110, unlit}, {0.2f, 171, lit}, {0.2f, 176, lit}, {1, 100, lit}, {1, 176, lit}};
    for (const auto& [value, row, diffuse] : cases) {
        level.setFromHost(value);
        EXPECT_EQ(rig.diffuse()(9, row), diffuse) << value << " " << row;
    }
    level.setFromHost(0.2);
    EXPECT_EQ(rig.diffuse()(9, 177), support::PlainEditor::backgroundDiffuse) << "beyond the groove";
}

TEST_F(SliderPicture, ADraggedHandleIsSixPercentNarrowerAndTwelveLower) {
    rig.render();
    EXPECT_EQ(handleSpan(false), (std::pair{3, 17}));
    EXPECT_EQ(handleSpan(true), (std::pair{120, 170}));
    rig.press(10, 140);
    rig.animateFor(1);
    rig.render();
    EXPECT_EQ(handleSpan(false), (std::pair{4, 17})) << "trunc(14 x 0.94 + 0.5) wide, centred";
    EXPECT_EQ(handleSpan(true), (std::pair{125, 169})) << "44 high, and 156 rows of travel";
    rig.release({.leftButton = true});
}

/// An editor whose layers are as bright and as high as they go, so that whatever is laid over them with less
/// than full coverage adds up to the top of the range.
class BrightHighEditor : public support::PlainEditor {
public:
    using PlainEditor::PlainEditor;

    void onDrawPBR(ImageRef<RGBA> diffuse, ImageRef<L16> depth, ImageRef<RGBA> material,
                   std::span<const Box> areas) override {
        for (const Box area : areas) {
            diffuse.crop(area).fill({255, 255, 255, 0});
            depth.crop(area).fill({65535});
            material.crop(area).fill(backgroundMaterial);
        }
    }
};

/// A strip of three tiles whose pixels `texel(tile, covered)` gives, `covered` within a quarter of the side
/// from the middle.
template <class Texel>
KnobImage discStrip(int side, Texel texel) {
    constexpr int tiles = 3;
    vexim::Image strip;
    strip.type = vexim::PixelType::RGBA16;
    strip.width = tiles * side;
    strip.height = side;
    strip.layerCount = 1;
    strip.pitch = strip.width * int(sizeof(RGBA16));
    strip.allocation = vexim::allocateArray(std::size_t(strip.pitch) * std::size_t(side));
    strip.data = strip.allocation.get();
    strip.error = nullptr;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < strip.width; ++x) {
            const float dx = float(x % side) - float(side) / 2, dy = float(y) - float(side) / 2;
            const RGBA16 pixel = texel(x / side, std::hypot(dx, dy) < float(side) / 4);
            std::memcpy(strip.scanline(y) + std::ptrdiff_t(x) * 8, &pixel, sizeof pixel);
        }
    return KnobImage(std::move(strip));
}

/// A strip of three tiles at half coverage whose colour and depth step from nothing to full at the edge of
/// a disc. Bicubic filtering overshoots at such a step, past the coverage.
KnobImage halfCoveredDisc(int side) {
    return discStrip(side, [](int, bool covered) {
        const std::uint16_t level = covered ? 65535 : 0;
        return RGBA16{level, level, level, 32768};
    });
}

// Where the filter overshoots, half the colour or depth beneath plus more than half above used to wrap past
// the top, into dark specks and deep pits.
TEST(ImageKnob, WhatItLaysOverAFullLayerStopsAtTheTopOfTheRange) {
    constexpr int side = 40;
    const KnobImage image = halfCoveredDisc(side);
    LinearFloatParameter level(0, "Level", "", 0, 1, 0.37);
    BrightHighEditor editor(Size{side, side});
    UIImageKnob& knob = editor.add<UIImageKnob>({0, 0, side, side}, image, level);
    knob.diffuseInterpolation = knob.depthInterpolation = Interpolation::bicubic;
    knob.drawToMaterial = false;
    support::EditorRig rig(editor);

    // Around the step, away from the tile's rim, where the resampler's own edge changes the coverage.
    int darkest = 255, lowest = 65535;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (std::hypot(float(x) - side / 2, float(y) - side / 2) > 0.4f * side)
                continue;
            darkest = std::min(darkest, int(rig.diffuse()(x, y).r));
            lowest = std::min(lowest, int(rig.depth()(x, y).l));
        }
    // Half of what lies beneath always stays.
    EXPECT_GE(darkest, 127);
    EXPECT_GE(lowest, 32767);
}

// An opaque disc of orange, at a depth of 40000 and of green material, with nothing around it.
KnobImage opaqueDisc(int side) {
    return discStrip(side, [](int tile, bool covered) {
        constexpr RGBA16 texels[] = {{65535, 32768, 0, 65535}, {0, 40000, 0, 65535}, {0, 65535, 0, 65535}};
        return covered ? texels[tile] : RGBA16{};
    });
}

// Where the artwork covers the knob it replaces what lies beneath, and the glow follows the knob's state.
// Where it is clear the layers stay as they were.
TEST(ImageKnob, LaysItsTilesWhereTheyCoverAndGlowsByItsState) {
    constexpr int side = 40;
    const KnobImage image = opaqueDisc(side);
    LinearFloatParameter level(0, "Level", "", 0, 1, 0.5);
    support::PlainEditor editor(Size{side, side});
    UIImageKnob& knob = editor.add<UIImageKnob>({0, 0, side, side}, image, level);
    knob.hasTrail = false;
    knob.emissive = 10;
    knob.emissiveHovered = 20;
    knob.emissiveDragged = 30;
    support::EditorRig rig(editor);

    EXPECT_EQ(rig.diffuse()(20, 20), (RGBA{255, 128, 0, 10}));
    EXPECT_EQ(rig.depth()(20, 20).l, 40000);
    EXPECT_EQ(rig.material()(20, 20), (RGBA{0, 255, 0, 0})) << "the material receives no glow";
    EXPECT_EQ(rig.diffuse()(3, 20), support::PlainEditor::backgroundDiffuse);
    EXPECT_EQ(rig.depth()(3, 20), defaultDepth);
    EXPECT_EQ(rig.material()(3, 20), support::PlainEditor::backgroundMaterial);

    rig.moveMouse(20, 20);
    EXPECT_EQ(rig.diffuse()(20, 20).a, 20);
    rig.press(20, 20);
    EXPECT_EQ(rig.diffuse()(20, 20).a, 30);
    rig.release({.leftButton = true});
}

} // namespace
} // namespace zarvo
