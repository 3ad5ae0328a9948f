// What each of the library's other widgets does of its own, beyond the gesture contract.

#include "kestal/gui/channelmixer.h"
#include "kestal/gui/condknob.h"
#include "kestal/gui/condslider.h"
#include "kestal/gui/condswitch.h"
#include "kestal/gui/diffuselayer.h"
#include "kestal/gui/disabledlook.h"
#include "kestal/gui/dropdown.h"
#include "kestal/gui/pbrtuning.h"
#include "kestal/gui/radiobutton.h"
#include "kestal/gui/rawslider.h"
#include "kestal/gui/tabbar.h"
#include "kestal/gui/xycontroller.h"
#include "support/editorrig.h"
#include "support/recordinghost.h"
#include "tarsin/fonts/fonts.h"
#include "zarvo/client/smallclient.h"
#include "zarvo/flatwidgets/flatknob.h"
#include "zarvo/flatwidgets/flatslider.h"
#include "zarvo/gui/pbrcompositor.h"
#include "zarvo/pbrwidgets/onoffswitch.h"
#include "zarvo/pbrwidgets/paramhint.h"
#include "zarvo/pbrwidgets/textbox.h"
#include "zarvo/pbrwidgets/vectorknob.h"
#include "zarvo/widgets/filmstrip.h"
#include "zarvo/widgets/plainvalue.h"

#include <gtest/gtest.h>

namespace kestal {
namespace {

using namespace zarvo;

// What a mouse move carries in the middle of a drag: the left button, pressed earlier and not yet
// released.
constexpr MouseState held{.leftButton = true};

// GoogleTest builds a new fixture for each test, so parameter values and recorded host calls never
// pass from one test to the next. A test declares its own parameters and pictures before the
// editor whose widgets take them: locals die in reverse order, so these outlive the widgets.
class LibraryWidgets : public testing::Test {
protected:
    // The body runs once all the members exist, so the client gets the address of a finished host.
    LibraryWidgets() { client.setHostCommand(&host); }

    // The client has to stay the first member, since the parameter references below are bound from
    // it and members are initialised in order of declaration.
    SmallClient client;
    support::RecordingHost host;
    FloatParameter& drive = client.param<FloatParameter>(0);
    FloatParameter& decay = client.param<FloatParameter>(1);
    BoolParameter& enabled = client.param<BoolParameter>(2);
    const Font font{tarsin::fonts::regular()};
};

// A list taller in items than in pixels has rows of no height, which no click can hit; the row of a click
// used to be found by dividing by that height.
TEST_F(LibraryWidgets, ADropDownWithMoreItemsThanPixelsHasNoRowToHit) {
    // The range 0 to 99 makes 100 items, while the box below is 20 pixels high: in whole pixels a
    // row gets 20 / 100 = 0.
    IntegerParameter choice(3, "Choice", "", 0, 99, 0);
    support::PlainEditor editor(Size{60, 40});
    UIDropdown& list = editor.add<UIDropdown>({10, 10, 50, 30}, choice, font, std::vector<std::string>{});
    support::EditorRig rig(editor);
    EXPECT_FALSE(list.contains(5, 5));
    // Calling the widget directly passes by the editor's search for what lies under the mouse, so
    // the list has to refuse the click by itself.
    EXPECT_EQ(list.onMouseClick(5, 5, MouseButton::left, false, {}), Click::notHandled);
    EXPECT_FALSE(list.isOpen());
    rig.render();
}

TEST_F(LibraryWidgets, ADropDownOpensOnItsFirstRowPicksAnItemAndClosesWhenTheFocusMoves) {
    // The default is 2, and the value is set to 0 below, so the Alt click has something to
    // restore.
    IntegerParameter choice(3, "Choice", "", 0, 3, 2);
    support::PlainEditor editor(Size{100, 100});
    // The box is 80 pixels high for four items, which makes rows of 20.
    UIDropdown& list = editor.add<UIDropdown>({10, 10, 50, 90}, choice, font,
                                              std::vector<std::string>{"one", "two", "three", "four"});
    UIDropdown& other = editor.add<UIDropdown>({60, 10, 90, 90}, choice, font, std::vector<std::string>{});
    support::EditorRig rig(editor);
    choice.setFromHost(0);

    // A direct call takes coordinates within the widget, where y = 30 is in the second row; a
    // closed list answers on its first row alone. The rig's clicks are in editor coordinates, so
    // its (20, 15) is (10, 5) here.
    EXPECT_EQ(list.onMouseClick(5, 30, MouseButton::left, false, {}), Click::notHandled) << "below row 0";
    rig.click(20, 15, {.alt = true});
    EXPECT_EQ(choice.value(), 2) << "Alt resets";
    EXPECT_FALSE(list.isOpen());

    rig.click(20, 15);
    ASSERT_TRUE(list.isOpen());
    // The list begins at y = 10, so this is y = 75 in the editor and 65 in the list: 65 / 20 is
    // row 3, counted from 0.
    rig.click(20, 10 + 20 * 3 + 5); // the fourth row
    EXPECT_EQ(choice.value(), 3);
    EXPECT_FALSE(list.isOpen());

    rig.click(20, 15);
    ASSERT_TRUE(list.isOpen());
    // This one click does two things: it takes the focus from the open list and opens the list
    // that it hits.
    rig.click(65, 15);
    EXPECT_FALSE(list.isOpen()) << "the focus went to the other list";
    EXPECT_TRUE(other.isOpen());

    OwnedImage<RGBA> picture(4, 16);
    picture.fill({255, 0, 0, 255});
    // The list takes the picture over by move, and having one turns its labels off.
    list.setImage(std::move(picture));
    EXPECT_FALSE(list.showLabels);
}

TEST_F(LibraryWidgets, ARadioSetWritesTheValueOfTheClickedRowAndLightsItsLamp) {
    // The range begins at 2 rather than 0, so that a row's number and its value differ.
    IntegerParameter choice(3, "Choice", "", 2, 5, 2);
    support::PlainEditor editor(Size{40, 100});
    UIRadioButtonSet& radio = editor.add<UIRadioButtonSet>({0, 0, 20, 80}, choice);
    support::EditorRig rig(editor);
    ASSERT_EQ(radio.getHeightByItem(), 20);
    // y = 45 is in row 45 / 20 = 2, and counting from the minimum gives the value 2 + 2 = 4.
    rig.click(5, 45);
    EXPECT_EQ(choice.value(), 4);
    rig.animateFor(1);
    // Lamps are numbered by row, not by value: lamp 2 belongs to the value 4. They fade rather
    // than switch, hence the second of animation first and the bounds short of 1 and 0.
    EXPECT_GT(radio.lampLevel(2), 0.99f);
    EXPECT_LT(radio.lampLevel(0), 0.01f);
    EXPECT_FALSE(rig.press(5, 85)) << "below the rows";
}

TEST_F(LibraryWidgets, TheChannelMixerLeavesColoursAloneUntilTheMatrixChanges) {
    support::PlainEditor editor(Size{20, 20});
    UIChannelMixer& mixer = editor.add<UIChannelMixer>({0, 0, 20, 20});
    OwnedImage<RGBA> image(3, 1);
    image(0, 0) = {10, 20, 30, 40};
    image(1, 0) = {200, 100, 0, 255};
    image(2, 0) = {0, 0, 0, 0};
    mixer.applyColorMatrix(image);
    EXPECT_EQ(image(0, 0), (RGBA{10, 20, 30, 40}));
    EXPECT_EQ(image(1, 0), (RGBA{200, 100, 0, 255}));
    // An offset beyond the channel's range has to stop at 255, even from a red of 0; kept to eight
    // bits by wrapping, 0 + 300 would come out as 44. Alpha takes no part, so the first pixel
    // keeps its 40.
    mixer.rOffset = 300;
    mixer.applyColorMatrix(image);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(image(x, 0).r, 255);
    EXPECT_EQ(image(0, 0).a, 40);
}

TEST_F(LibraryWidgets, TheDiffuseLayerClearsTheGlowAlsoWhereItsPictureIsClear) {
    OwnedImage<RGBA> picture(10, 10);
    // The clear half is given a strong red, which would show in the result if the colour of clear
    // pixels leaked through.
    picture.fill({255, 0, 0, 0});
    // The crop refers to the picture's own pixels, so filling it turns the left half an opaque
    // blue.
    picture.crop({0, 0, 5, 10}).fill({0, 0, 255, 255});
    support::PlainEditor editor(Size{40, 40});
    editor.add<UIDiffuseLayer>({0, 0, 20, 20}, picture);
    support::EditorRig rig(editor);
    const ImageRef<const RGBA> diffuse = rig.diffuse();
    // The 10 pixel picture is stretched over 20, so (2, 2) falls in its blue half and (17, 17) in
    // its clear one. Alpha in the diffuse map holds the glow, not opacity, so it becomes 0 even
    // under an opaque pixel.
    EXPECT_EQ(diffuse(2, 2), (RGBA{0, 0, 255, 0}));
    EXPECT_EQ(diffuse(17, 17).a, 0);
    EXPECT_EQ(diffuse(17, 17).r, support::PlainEditor::backgroundDiffuse.r);
    // Outside the layer's box the background keeps its alpha as well as its colour.
    EXPECT_EQ(diffuse(30, 30), support::PlainEditor::backgroundDiffuse);
}

TEST_F(LibraryWidgets, DisabledLooksAreDarkGreys) {
    // Both greys agree with a quarter of the sum of the channels, rounded: 255 / 4 = 63.75 gives
    // 64, and 765 / 4 = 191.25 gives 191. Alpha passes through unchanged.
    EXPECT_EQ(greyOf({255, 0, 0, 200}), (RGBA{64, 64, 64, 200}));
    EXPECT_EQ(greyOf({255, 255, 255, 0}), (RGBA{191, 191, 191, 0}));
}

TEST_F(LibraryWidgets, AConditionalSwitchRepaintsOnlyWhenItsConditionTurns) {
    IntegerParameter mode(3, "Mode", "", 0, 3, 0);
    support::PlainEditor editor(Size{40, 40});
    UICondSwitch& lever = editor.add<UICondSwitch>({0, 0, 40, 40}, enabled);
    lever.addCondition(mode, 2);
    support::EditorRig rig(editor);
    // Rendering uses up the dirty area. It has to come before each change of the mode, or what an
    // earlier change left dirty would count for the next one.
    rig.render();
    // Sets the mode as the host would, which takes a normalized value, and tells whether that
    // alone left anything to repaint.
    const auto repaintsAfter = [&](int value) {
        mode.setFromHost(mode.toNormalized(value));
        return !rig.dirtyRectangle().empty();
    };
    EXPECT_FALSE(lever.isEnabled());
    EXPECT_TRUE(repaintsAfter(2));
    EXPECT_TRUE(lever.isEnabled());
    rig.render();
    EXPECT_TRUE(repaintsAfter(1));
    EXPECT_FALSE(lever.isEnabled());
    rig.render();
    // From 1 to 3 the parameter changes, but the condition asks for 2 and fails both before and
    // after, so nothing needs a repaint.
    EXPECT_FALSE(repaintsAfter(3)) << "still not met";
}

TEST_F(LibraryWidgets, ADisabledConditionalKnobThatBlocksClicksLetsThemFallThrough) {
    IntegerParameter mode(3, "Mode", "", 0, 3, 0);
    support::PlainEditor editor(Size{100, 100});
    UIRawSlider& below = editor.add<UIRawSlider>({0, 0, 100, 100}, decay);
    UICondKnob& knob = editor.add<UICondKnob>({20, 20, 80, 80}, drive);
    // The knob covers the middle of the slider and has to lie above it, or the slider would get
    // the press whether or not the knob let it through.
    knob.setZOrder(1);
    knob.addCondition(mode, 1);
    knob.blockClicksUnlessEnabled();
    support::EditorRig rig(editor);
    rig.press(50, 50);
    EXPECT_TRUE(below.isDragged());
    // The slider's drag has to end before the next press, which could otherwise not start one on
    // the knob.
    rig.release();

    mode.setFromHost(mode.toNormalized(1));
    rig.press(50, 50);
    EXPECT_TRUE(knob.isDragged());
    rig.release();
}

TEST_F(LibraryWidgets, AConditionalSliderTakesEveryClickAndForcesItsConditions) {
    support::PlainEditor editor(Size{40, 100});
    UICondSlider& slider = editor.add<UICondSlider>({0, 0, 40, 100}, drive);
    slider.condLogic.add({ConditionOp::equal, &enabled, 1});
    enabled.setFromHost(0);
    support::EditorRig rig(editor);
    EXPECT_TRUE(slider.condLogic.isFalse());
    // The section is off and the button is the right one, yet the click starts a drag. It also
    // writes 1 to the switch that the condition asks for, so the condition holds at once, with no
    // frame in between.
    EXPECT_EQ(slider.onMouseClick(20, 50, MouseButton::right, false, {}), Click::startDrag);
    EXPECT_TRUE(enabled.value());
    EXPECT_TRUE(slider.condLogic.isTrue());
}

TEST_F(LibraryWidgets, ARightClickOnTheXYPadLocksOneAxis) {
    support::PlainEditor editor(Size{100, 100});
    UIXYController& pad = editor.add<UIXYController>({0, 0, 100, 100}, drive, decay);
    pad.rightClickLocksAxis = true;
    support::EditorRig rig(editor);
    struct Row {
        MouseButton button;
        MouseState state;
        bool movesX, movesY;
    };
    // The left button moves both axes, the right one y alone, and the right one with Ctrl x alone.
    for (const Row row : {Row{MouseButton::left, {}, true, true}, Row{MouseButton::right, {}, false, true},
                          Row{MouseButton::right, {.ctrl = true}, true, false}}) {
        SCOPED_TRACE(testing::Message() << int(row.button) << row.state.ctrl);
        // Both values go back to the centre for each row, and the press at (10, 10) is far from
        // it, so an axis still at exactly 0.5 was locked.
        drive.setFromHost(0.5);
        decay.setFromHost(0.5);
        rig.press(10, 10, row.state, row.button);
        rig.release(row.state, row.button);
        EXPECT_EQ(drive.getNormalized() != 0.5, row.movesX);
        EXPECT_EQ(decay.getNormalized() != 0.5, row.movesY);
    }
}

TEST_F(LibraryWidgets, AShiftDragOnTheXYPadMovesXAFifthAsFast) {
    support::PlainEditor editor(Size{100, 100});
    editor.add<UIXYController>({0, 0, 100, 100}, drive, decay);
    support::EditorRig rig(editor);
    // Shift is down in the press, the move and the release alike, so that the whole drag is a fine
    // one.
    constexpr MouseState fine{.leftButton = true, .shift = true};
    rig.press(50, 50, {.shift = true});
    // Read after the press, so that a jump of the handle to the mouse does not count as part of
    // the drag.
    const double start = drive.getNormalized();
    rig.moveMouse(60, 50, fine);
    rig.release(fine);
    // 10 of the pad's 100 pixels are 0.1 at full speed, and a fifth of that is 0.02.
    EXPECT_NEAR(drive.getNormalized() - start, 0.02, 1e-6);
}

// A redraw repaints a pad in parts. Each guide used to be inset from the part's edges, not the pad's.
TEST_F(LibraryWidgets, TheXYPadsLockGuidesStayPutWhicheverPartIsRedrawn) {
    support::PlainEditor editor(Size{100, 100});
    UIXYController& pad = editor.add<UIXYController>({0, 0, 100, 100}, drive, decay);
    pad.rightClickLocksAxis = true;
    // Without the handle, the guide is what stands out at the probed pixels.
    pad.drawHandle = false;
    pad.lockLineWidth = 0.06f;
    support::EditorRig rig(editor);
    // Draws the pad straight onto a black picture of its own, in exactly the areas given, so that
    // the editor's own choice of what to repaint has no say.
    const auto draw = [&pad](std::initializer_list<Box> areas) {
        OwnedImage<RGBA> image;
        image.size(100, 100);
        image.fill({0, 0, 0, 255});
        pad.onDrawRaw(image, std::vector<Box>(areas));
        return image;
    };
    for (const bool ctrl : {false, true}) {
        SCOPED_TRACE(ctrl ? "x moves, the guide is level" : "y moves, the guide is upright");
        drive.setFromHost(0.25); // the handle at (26.75, 72.25)
        decay.setFromHost(0.25);
        // The lock lasts while the button is down, so both pictures are drawn before the release.
        rig.press(30, 70, {.ctrl = ctrl}, MouseButton::right);
        const OwnedImage<RGBA> whole = draw({{0, 0, 100, 100}});
        // The level guide crosses the two lower quarters and the upright one the two left
        // quarters, so an inset taken from each area's edges would leave a gap in the middle of
        // the line.
        const OwnedImage<RGBA> quarters =
            draw({{0, 0, 50, 50}, {50, 0, 100, 50}, {0, 50, 50, 100}, {50, 50, 100, 100}});
        // The guides run through the handle, at about y = 72 when level and x = 27 when upright;
        // (80, 20) is far from both. This makes sure that there is a guide at all, as two pictures
        // without one would also be equal.
        const RGBA onGuide = ctrl ? whole(55, 72) : whole(27, 55), offGuide = whole(80, 20);
        EXPECT_GT(onGuide.r, offGuide.r + 100);
        // Counting first gives one failure with a number, instead of up to 10000 failures.
        int differing = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                differing += whole(x, y) != quarters(x, y);
        EXPECT_EQ(differing, 0);
        rig.release({.ctrl = ctrl}, MouseButton::right);
    }
}

TEST_F(LibraryWidgets, ARawSliderJumpsOnlyToClicksAwayFromItsHandle) {
    support::PlainEditor editor(Size{20, 200});
    editor.add<UIRawSlider>({0, 0, 20, 200}, drive);
    support::EditorRig rig(editor);
    drive.setFromHost(0.5);
    // At 0.5 the handle is near y = 100, so this click is about 5 pixels off it and the value
    // stays exactly as it was.
    rig.click(10, 105);
    EXPECT_EQ(drive.getNormalized(), 0.5) << "within the grab radius";
    // 20 pixels from the top of 200 is about 0.9 of the way up; the bound of 0.85 leaves room for
    // margins at the ends of the track.
    rig.click(10, 20);
    EXPECT_GT(drive.getNormalized(), 0.85);
}

TEST_F(LibraryWidgets, TheFirstClickOnARawSliderSwitchesItsSectionOnInAGestureOfItsOwn) {
    support::PlainEditor editor(Size{20, 200});
    editor.add<UIRawSlider>({0, 0, 20, 200}, drive, &enabled);
    enabled.setFromHost(0);
    support::EditorRig rig(editor);
    // Empties the host's record, so that what follows comes from the press.
    host.takeCalls();
    rig.press(10, 100);
    EXPECT_TRUE(enabled.value());
    // The letters stand for begin, perform and end. Taking one parameter's calls leaves the
    // other's in the record, which is why the drive's "b" can still be read next.
    EXPECT_EQ(host.takeCallsOf(enabled.index()), "bpe");
    EXPECT_EQ(host.takeCallsOf(drive.index()), "b") << "the drag's gesture stays open";
    rig.release();
    // There is no "p" for the drive at all: the mouse never moved, and the press was on the
    // handle.
    EXPECT_EQ(host.takeCallsOf(drive.index()), "e");
}

// Where a drag held the value at the top must not outlive the drag: the next one, starting above that
// point, could not move the value at all.
TEST_F(LibraryWidgets, AFilmstripOrRawSliderForgetsWhereTheLastDragReachedTheTop) {
    OwnedImage<RGBA> strip(8, 8 * 4);
    strip.fill({200, 200, 200, 255});
    support::PlainEditor editor(Size{300, 100});
    editor.add<UIFilmstripSlider>({10, 10, 30, 90}, drive, strip, 4, 4.0f);
    editor.add<UIFilmstripKnob>({110, 10, 190, 90}, drive, strip, 4, 4.0f);
    // All three widgets are 80 pixels high with a sensitivity of 4, so 20 pixels of travel cover
    // the whole range.
    editor.add<UIRawSlider>({210, 10, 230, 90}, drive).sensitivity = 4;
    support::EditorRig rig(editor);
    for (const int x : {20, 150, 220}) {
        SCOPED_TRACE(x);
        drive.setFromHost(0.5);
        rig.press(x, 55);
        // From 55 to 45 is worth 10 x 4 / 80 = 0.5, which takes the value from 0.5 to 1. The next
        // move, to 25, goes on 20 pixels past the top.
        rig.moveMouse(x, 45, held);
        rig.moveMouse(x, 25, held);
        rig.release();
        ASSERT_EQ(drive.getNormalized(), 1);

        // This drag stays between 20 and 28, wholly above the 45 where the last one reached the
        // top. Its 8 pixels down are worth 8 x 4 / 80 = 0.4, so the value has to fall.
        rig.press(x, 20);
        rig.moveMouse(x, 28, held);
        rig.release();
        EXPECT_LT(drive.getNormalized(), 1);
    }
}

TEST_F(LibraryWidgets, AFilmstripShowsTheNearestFrameAndResamplesAgainAfterAResize) {
    OwnedImage<RGBA> source(4, 4 * 64);
    source.fill({10, 10, 10, 255});
    Filmstrip strip(source, 64, resampling::channels);
    EXPECT_EQ(strip.frameFor(1), 63);
    // The last frame is 63, and 0.5 x 63 = 31.5 rounds up to 32.
    EXPECT_EQ(strip.frameFor(0.5), 32);
    EXPECT_EQ(strip.frameFor(0), 0);
    // Converting NaN to an integer is undefined in C++, so it has to be caught before the
    // conversion; it shows the first frame.
    EXPECT_EQ(strip.frameFor(std::nan("")), 0);

    strip.fit(4, 4);
    EXPECT_EQ(strip.frame(0)(0, 0).r, 10);
    // The strip refers to the source rather than owning a copy, so the source must outlive it. The
    // new colour shows only once a fit to another size reads the source again.
    source.fill({90, 90, 90, 255});
    EXPECT_EQ(strip.frame(0)(0, 0).r, 10) << "resampled once for each size";
    strip.fit(8, 8);
    EXPECT_EQ(strip.frame(0)(0, 0).r, 90);
}

TEST_F(LibraryWidgets, AFilmstripSliderIgnoresDragsOnceDisabledButStillResets) {
    OwnedImage<RGBA> strip(8, 8 * 4);
    strip.fill({200, 200, 200, 255});
    support::PlainEditor editor(Size{40, 100});
    UIFilmstripSlider& slider = editor.add<UIFilmstripSlider>({10, 10, 30, 90}, drive, strip, 4);
    support::EditorRig rig(editor);
    slider.disable();
    drive.setFromHost(0.25);
    // 30 pixels up would raise the value if the slider still took drags.
    rig.drag(20, 50, 0, -30);
    EXPECT_EQ(drive.getNormalized(), 0.25);
    rig.doubleClick(20, 50);
    EXPECT_EQ(drive.getNormalized(), drive.getNormalizedDefault());
}

// Up raises a standing fader's value, and so does right a lying one's.
TEST_F(LibraryWidgets, AFilmstripSliderRisesUpwardsOrToTheRight) {
    OwnedImage<RGBA> strip(8, 8 * 4);
    strip.fill({200, 200, 200, 255});
    struct Row {
        const char* name;
        bool horizontal;
        int dx, dy;
        double change; // a quarter of the fader's 80 pixels
    };
    // The last row moves across a lying fader's axis, which must change nothing.
    for (const Row row : {Row{"standing, up", false, 0, -20, 0.25},
                          Row{"standing, down", false, 0, 20, -0.25}, Row{"lying, right", true, 20, 0, 0.25},
                          Row{"lying, left", true, -20, 0, -0.25}, Row{"lying, down", true, 0, 20, 0}}) {
        SCOPED_TRACE(row.name);
        support::PlainEditor editor(Size{100, 100});
        // The box is square, so both directions have the same 80 pixels of travel and the flag
        // alone decides which one counts: at a sensitivity of 1, 20 / 80 = 0.25.
        editor.add<UIFilmstripSlider>({10, 10, 90, 90}, drive, strip, 4, 1.0f, row.horizontal);
        support::EditorRig rig(editor);
        drive.setFromHost(0.5);
        rig.drag(50, 50, row.dx, row.dy);
        EXPECT_NEAR(drive.getNormalized() - 0.5, row.change, 1e-6);
    }
}

TEST_F(LibraryWidgets, AFilmstripKnobTakesClicksOnlyWithinItsDisc) {
    OwnedImage<RGBA> strip(8, 8 * 4);
    strip.fill({200, 200, 200, 255});
    support::PlainEditor editor(Size{100, 100});
    editor.add<UIFilmstripKnob>({10, 10, 90, 90}, drive, strip, 4);
    support::EditorRig rig(editor);
    // The centre of an 80 pixel box is at 39.5, so the corner point is 31.5 away in each
    // direction, and 31.5 x 1.414 = 44.5 is more than the half side of 40. At the top the distance
    // is 39.5 - 2 = 37.5.
    EXPECT_FALSE(rig.press(10 + 8, 10 + 8)) << "in a corner, 44.5 pixels from the centre";
    rig.release();
    EXPECT_TRUE(rig.press(10 + 39, 10 + 2)) << "at the top, 37.5 pixels from the centre";
    rig.release();
}

TEST_F(LibraryWidgets, ATextBoxTakesKeysOnlyBetweenAClickAndTheMouseLeaving) {
    support::PlainEditor editor(Size{100, 40});
    UITextBox& box =
        editor.add<UITextBox>({0, 0, 80, 40}, font, 14, RGBA{240, 240, 240, 0}, RGBA{20, 20, 20, 0});
    support::EditorRig rig(editor);
    EXPECT_FALSE(box.onKeyDown(Key::upperA));
    rig.click(40, 20);
    EXPECT_TRUE(box.onKeyDown(Key::backspace)) << "on an empty box";
    EXPECT_TRUE(box.onKeyDown(Key::upperA));
    // Enter is taken but adds nothing to the text: after A, Enter, B and Backspace, "A" alone is
    // left.
    EXPECT_TRUE(box.onKeyDown(Key::enter));
    EXPECT_TRUE(box.onKeyDown(Key::upperB));
    EXPECT_TRUE(box.onKeyDown(Key::backspace));
    EXPECT_EQ(box.getText(), "A");
    // x = 95 is beyond the box, which ends at 80, but still inside the editor.
    rig.moveMouse(95, 20);
    EXPECT_FALSE(box.onKeyDown(Key::upperC));
}

TEST_F(LibraryWidgets, AParameterHintShowsEditsButNotAutomation) {
    support::PlainEditor editor(Size{100, 40});
    UIParamHint& hint = editor.add<UIParamHint>({0, 0, 100, 40}, drive, font);
    support::EditorRig rig(editor);
    drive.setFromHost(0.75);
    rig.animateFor(0.5);
    EXPECT_EQ(hint.visibility(), 0);
    EXPECT_EQ(hint.shownText(), "");

    // The edit begins without a new value, so the hint has to react to the gesture itself and not
    // to a change.
    drive.beginParamEdit();
    rig.tick();
    EXPECT_EQ(hint.shownText(), hint.paramString().view())
        << "the text is built though the value is the same";
    EXPECT_NE(hint.shownText().find("dB"), std::string_view::npos);
    rig.animateFor(0.3);
    EXPECT_EQ(hint.visibility(), 1);
    drive.endParamEdit();
    // Half a second after the edit the hint is still whole, and by one and a half it is gone, fade
    // included.
    rig.animateFor(0.5);
    EXPECT_EQ(hint.visibility(), 1) << "it lingers";
    rig.animateFor(1);
    EXPECT_EQ(hint.visibility(), 0);
}

// A tenth of the way up, the plate's blend runs far past its start: its colour and depth stop at the bottom
// of their ranges, where a wrap would make them bright and high.
TEST_F(LibraryWidgets, AParameterHintBarelyRisenHasADarkFlatPlate) {
    support::PlainEditor editor(Size{100, 100});
    UIParamHint& hint = editor.add<UIParamHint>({0, 0, 100, 100}, drive, font);
    support::EditorRig rig(editor);
    drive.beginParamEdit();
    // One frame as long as a tenth of the time to rise leaves the hint at 0.1; going by
    // showSeconds keeps this so if that time is tuned.
    rig.tick(0.1 * hint.showSeconds);
    drive.endParamEdit();
    ASSERT_NEAR(hint.visibility(), 0.1f, 1e-6f);
    rig.render();
    // Risen to y = 80, and the plate is clipped to rows 80 and 81 of x 18 to 82.
    const RGBA shell = rig.diffuse()(5, 80), plate = rig.diffuse()(22, 80);
    EXPECT_LT(plate.r + 5, shell.r);
    EXPECT_LE(plate.a, shell.a);
    EXPECT_EQ(rig.depth()(22, 80).l, rig.depth()(5, 80).l);
}

TEST_F(LibraryWidgets, ATabBarShowsTheWidgetsOfTheSelectedTabAlone) {
    IntegerParameter page(3, "Page", "", 0, 1, 0);
    support::PlainEditor editor(Size{100, 100});
    UITabBar& tabs = editor.add<UITabBar>({0, 0, 100, 20}, &page);
    const Box buttons[] = {{0, 0, 50, 20}, {50, 0, 100, 20}};
    tabs.setButtonsPositions(buttons);
    // Both widgets fill the same box, so nothing but the tab bar decides which of them is seen.
    UIElement& first = editor.add<UIChannelMixer>({0, 20, 100, 100});
    UIElement& second = editor.add<UIChannelMixer>({0, 20, 100, 100});
    tabs.addWidget(first, 0);
    tabs.addWidget(second, 1);
    // No tab has been clicked yet: the page's starting value of 0 already decides what is visible.
    support::EditorRig rig(editor);
    EXPECT_TRUE(first.visible());
    EXPECT_FALSE(second.visible());
    rig.click(75, 10);
    EXPECT_EQ(page.value(), 1);
    EXPECT_FALSE(first.visible());
    EXPECT_TRUE(second.visible());
}

TEST_F(LibraryWidgets, TheTuningElementSetsTheLightsBeforeTheyLightTheFrame) {
    // Sums the channels of one pixel in a new editor for each power, so no light carries over from
    // the call before.
    const auto brightness = [&](float lightPower) {
        support::PlainEditor editor(Size{40, 40});
        // The cast is to a reference, so a compositor of another kind throws and fails the test.
        auto& tuning =
            editor.add<UIPBRTuning>({0, 0, 10, 10}, dynamic_cast<PBRCompositor&>(editor.compositor()));
        tuning.lightPower = lightPower;
        support::EditorRig rig(editor);
        // (30, 30) is outside the element's own box, which ends at 10: the lights it sets apply to
        // the whole frame.
        const RGBA pixel = rig.pixel(30, 30);
        return pixel.r + pixel.g + pixel.b;
    };
    EXPECT_GT(brightness(2), brightness(1) + 30);
    EXPECT_LT(brightness(0.5f), brightness(1));
}

// One LED sits where the value points; with the knob at its minimum that is half past seven.
TEST_F(LibraryWidgets, AKnobFaceWithOneLEDLightsItAtTheValue) {
    support::PlainEditor editor(Size{80, 80});
    UIVectorKnob& knob = editor.add<UIVectorKnob>({0, 0, 80, 80}, drive);
    knob.numLEDs = 1;
    knob.style = -1; // no body, so the depth shows the LED alone
    knob.hasTrail = false;
    support::EditorRig rig(editor);
    drive.setFromHost(0);
    // Half past seven is 45 degrees below the level on the left, so the LED is off the centre by
    // its distance times the root of a half, both left and down. The centre of 80 pixels is at
    // 39.5.
    const float r = 40 * knob.knobRadius, reach = r * knob.LEDDistanceFromCenter * std::sqrt(0.5f);
    const int left = int(std::lround(39.5f - reach)), right = int(std::lround(39.5f + reach)),
              below = int(std::lround(39.5f + reach));
    const int background = rig.depth()(0, 0).l;
    EXPECT_GT(rig.depth()(left, below).l, 60000);
    // The mirrored place, at half past four, has to stay empty.
    EXPECT_EQ(rig.depth()(right, below).l, background);
    const int ledRadius = int(knob.LEDRadiusMax * r);
    // The edge is bracketed: a pixel inside the radius is still raised, and two pixels beyond it
    // the background is back.
    EXPECT_GT(rig.depth()(left + ledRadius - 1, below).l, background) << "of radius LEDRadiusMax";
    EXPECT_EQ(rig.depth()(left + ledRadius + 2, below).l, background);
}

TEST_F(LibraryWidgets, AnOnOffSwitchHalfWayLiesFlat) {
    support::PlainEditor editor(Size{40, 40});
    UIOnOffSwitch& lever = editor.add<UIOnOffSwitch>({0, 0, 40, 40}, enabled);
    support::EditorRig rig(editor);
    // The lever starts in the on position, so switching off sends it from 1 towards 0.
    enabled.setFromHost(0);
    // Steps of 5 ms stop it close to the middle; the limit of 200 frames, one second, ends the
    // loop should the lever never get there.
    for (int frame = 0; frame < 200 && lever.position() > 0.5f; ++frame)
        rig.tick(0.005);
    rig.render();
    const float p = lever.position();
    ASSERT_NEAR(p, 0.5f, 0.03f);
    // Rows 5 and 34 mirror each other about the middle of 40 pixels, as 5 + 34 = 39.
    const int top = rig.depth()(20, 5).l, bottom = rig.depth()(20, 34).l;
    // The lever seldom stops at exactly 0.5, so the tolerance grows with its tilt: at p = 0.52 it
    // is 30000 x 0.04 + 400 = 1600. The fixed bound below limits the difference in any case.
    EXPECT_NEAR(top, bottom, 30000 * std::abs(2 * p - 1) + 400);
    EXPECT_LT(std::abs(top - bottom), 3000);
}

} // namespace
} // namespace kestal
