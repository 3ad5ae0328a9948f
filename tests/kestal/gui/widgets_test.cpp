// The maker's widgets: conditions, the push radio, the raw layer, the power toggle, the value label and the
// hint bar, on a plain editor.

#include "kestal/gui/condition.h"
#include "kestal/gui/globalhint.h"
#include "kestal/gui/powertoggle.h"
#include "kestal/gui/pushradio.h"
#include "kestal/gui/rawlayer.h"
#include "kestal/gui/rawvaluelabel.h"
#include "support/editorrig.h"
#include "support/recordinghost.h"
#include "tarsin/fonts/fonts.h"
#include "zarvo/client/smallclient.h"
#include "zarvo/core/thread.h"
#include "zarvo/widgets/plainvalue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kestal {
namespace {

using namespace zarvo;

constexpr MouseState held{.leftButton = true}, both{.leftButton = true, .rightButton = true};

class Widgets : public testing::Test {
protected:
    Widgets() { client.setHostCommand(&host); }

    SmallClient client;
    support::RecordingHost host;
    FloatParameter& drive = client.param<FloatParameter>(0); // -6 to 6 dB
    BoolParameter& enabled = client.param<BoolParameter>(2); // on by default
};

// Not-equal to the top of the range can only be made to hold by the bottom, and the other way round.
TEST_F(Widgets, ForcingANotEqualConditionWritesTheOtherEndOfTheRange) {
    for (const bool threshold : {true, false}) {
        SCOPED_TRACE(threshold);
        enabled.setFromHost(threshold ? 1 : 0);
        host.takeCalls();
        const Condition condition{ConditionOp::notEqual, &enabled, double(threshold)};
        ASSERT_FALSE(condition.eval());
        EXPECT_TRUE(condition.forceEnable());
        EXPECT_EQ(plainValueOf(enabled), threshold ? 0 : 1);
        EXPECT_TRUE(condition.eval());
        EXPECT_EQ(host.takeCalls(), "bpe");
    }
}

// The value that makes a condition hold: the threshold, or the end of the range that lies on its side.
TEST_F(Widgets, ForcingAConditionWritesTheThresholdOrTheEndOnItsSide) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        ConditionOp op;
        double threshold, enableValue;
        bool holds;
        double written; ///< NaN: nothing
    } cases[] = {
        {ConditionOp::equal, 2, nan, true, 2},          {ConditionOp::greater, 1, nan, true, 6},
        {ConditionOp::greaterOrEqual, 3, nan, true, 6}, {ConditionOp::lessOrEqual, -3, nan, true, -6},
        {ConditionOp::less, -1, nan, true, -6},         {ConditionOp::less, -6, nan, false, nan},
        {ConditionOp::greater, 6, nan, false, nan},     {ConditionOp::notEqual, 0, 1.5, true, 1.5},
        {ConditionOp::alwaysFalse, 0, nan, false, nan},
    };
    for (const auto& [op, threshold, enableValue, holds, written] : cases) {
        SCOPED_TRACE(testing::Message() << "op " << int(op) << " at " << threshold);
        drive.setFromHost(drive.toNormalized(threshold == 1 ? 1 : 0));
        host.takeCalls();
        const Condition condition{op, &drive, threshold, enableValue};
        ASSERT_FALSE(condition.eval());
        EXPECT_EQ(condition.forceEnable(), holds);
        if (std::isnan(written)) {
            EXPECT_EQ(host.takeCalls(), "");
        } else {
            EXPECT_EQ(plainValueOf(drive), written);
            EXPECT_EQ(host.takeCalls(), "bpe");
        }
    }
}

/// Two buttons side by side, from (10, 10) to (50, 30); it writes down what it reports.
struct Radio : UIPushRadio {
    Radio(UIContext& context, Parameter* parameter) : UIPushRadio(context, parameter) {
        const Box boxes[] = {{10, 10, 30, 30}, {30, 10, 50, 30}};
        setButtonsPositions(boxes);
        toggleIfTwoItems = false;
    }
    void onSelect(int index) override { selected.push_back(index); }
    std::vector<int> selected;
};

TEST_F(Widgets, AnAltClickOnTheRadioReportsTheDefaultThatItWrites) {
    support::PlainEditor editor(Size{60, 40});
    Radio& radio = editor.add<Radio>({0, 0, 60, 40}, &enabled);
    support::EditorRig rig(editor);
    enabled.setFromHost(0);
    rig.click(20, 20, {.alt = true});
    EXPECT_EQ(plainValueOf(enabled), 1);
    EXPECT_EQ(radio.selected, std::vector{1});
}

TEST_F(Widgets, ARadioWithoutAParameterKeepsItsOwnSelectionAndTakesTheHover) {
    support::PlainEditor editor(Size{60, 40});
    Radio& radio = editor.add<Radio>({0, 0, 60, 40}, nullptr);
    support::EditorRig rig(editor);
    rig.moveMouse(40, 20);
    rig.click(40, 20);
    rig.leaveWindow();
    EXPECT_EQ(radio.currentValue(), 1);
    EXPECT_EQ(radio.selected, std::vector{1});
    EXPECT_EQ(host.takeCalls(), "");
}

TEST_F(Widgets, ASecondButtonOnTheRadioDuringItsOwnClickIsAGestureOfItsOwn) {
    support::PlainEditor editor(Size{60, 40});
    editor.add<Radio>({0, 0, 60, 40}, &enabled);
    support::EditorRig rig(editor);
    enabled.setFromHost(1);
    rig.press(20, 20);
    rig.listener().onMouseClick(40, 20, MouseButton::right, false, held);
    rig.release(held, MouseButton::right);
    rig.release();
    EXPECT_EQ(host.takeCalls(), "bpebpe");
    EXPECT_EQ(plainValueOf(enabled), 1);
}

TEST_F(Widgets, OfTwoButtonsAClickOnTheLitOneSelectsTheOther) {
    support::PlainEditor editor(Size{60, 40});
    Radio& radio = editor.add<Radio>({0, 0, 60, 40}, &enabled);
    support::EditorRig rig(editor);
    const struct {
        bool toggles, start;
        int x;
        bool selected;
    } cases[] = {
        {true, true, 40, false}, {true, false, 20, true}, {true, false, 40, true},
        {true, true, 20, false}, {false, true, 40, true}, {false, false, 20, false},
    };
    for (const auto& [toggles, start, x, selected] : cases) {
        SCOPED_TRACE(testing::Message() << toggles << start << x);
        radio.toggleIfTwoItems = toggles;
        enabled.setFromHost(start);
        host.takeCalls();
        EXPECT_TRUE(rig.click(x, 20));
        EXPECT_EQ(enabled.value(), selected);
        EXPECT_EQ(host.takeCalls(), "bpe");
    }
}

// A button without a box is never hit, and the two buttons before it are all that count as a pair.
TEST_F(Widgets, ARadioCountsOnlyTheButtonsBeforeTheFirstEmptyBox) {
    support::PlainEditor editor(Size{60, 40});
    Radio& radio = editor.add<Radio>({0, 0, 60, 40}, &enabled);
    const Box boxes[] = {{10, 10, 30, 30}, {30, 10, 30, 30}};
    radio.setButtonsPositions(boxes);
    radio.toggleIfTwoItems = true;
    support::EditorRig rig(editor);
    enabled.setFromHost(0);
    host.takeCalls();
    EXPECT_FALSE(rig.click(30, 20));
    EXPECT_FALSE(rig.click(5, 5));
    EXPECT_EQ(host.takeCalls(), "") << "a click beside the buttons writes nothing";
    EXPECT_TRUE(rig.click(20, 20));
    EXPECT_FALSE(enabled.value()) << "no pair, so no toggle";
}

TEST_F(Widgets, AClickOnADisabledRadioThatEnablesItsSectionSwitchesItOnFirst) {
    BoolParameter section(9, "Section", false);
    support::PlainEditor editor(Size{60, 40});
    Radio& radio = editor.add<Radio>({0, 0, 60, 40}, &enabled);
    radio.condLogic.add({ConditionOp::equal, &section, 1});
    radio.enableSectionOnUse = true;
    support::EditorRig rig(editor);
    enabled.setFromHost(0);
    ASSERT_TRUE(radio.condLogic.isFalse());
    host.takeCalls();
    rig.click(40, 20);
    EXPECT_TRUE(section.value());
    EXPECT_TRUE(radio.condLogic.isTrue());
    EXPECT_TRUE(enabled.value());
    EXPECT_EQ(host.takeCalls(), "bpe");
}

// The selected button's depth used to wrap around below zero and above the top, into spikes.
TEST_F(Widgets, TheSelectedButtonsDepthStopsAtTheEndsOfItsRange) {
    for (const int offset : {-40000, 60000}) {
        SCOPED_TRACE(offset);
        support::PlainEditor editor(Size{60, 40});
        Radio& radio = editor.add<Radio>({0, 0, 60, 40}, &enabled);
        radio.depthOffset = offset;
        support::EditorRig rig(editor);
        enabled.setFromHost(0);
        rig.animateFor(5);
        EXPECT_EQ(rig.depth()(20, 20).l, std::clamp(defaultDepth.l + offset, 0, 65535));
        EXPECT_EQ(rig.depth()(40, 20).l, defaultDepth.l) << "the other button";
    }
}

// Raised saturation used to wrap past white and black, into specks of the opposite colour.
TEST(RawLayer, RaisedSaturationStopsAtTheEndsOfEachChannel) {
    OwnedImage<RGBA> source(8, 8);
    source.fill({255, 0, 0, 255});
    support::PlainEditor editor(Size{20, 20});
    editor.add<UIRawLayer>({0, 0, 20, 20}, source).saturation = 2;
    support::EditorRig rig(editor);
    EXPECT_EQ(rig.pixel(10, 10), (RGBA{255, 0, 0, 255}));
}

// Whatever the picture covers fully it replaces, alpha and all, and where it is clear the image stays.
TEST(RawLayer, AnOpaquePixelReplacesTheImageAndAClearOneLeavesIt) {
    for (const bool premultiplied : {false, true}) {
        SCOPED_TRACE(premultiplied ? "premultiplied" : "straight");
        constexpr RGBA opaque{10, 200, 30, 255};
        const RGBA clear = premultiplied ? RGBA{0, 0, 0, 0} : RGBA{200, 10, 10, 0};
        OwnedImage<RGBA> source(20, 10);
        source.crop({0, 0, 10, 10}).fill(opaque);
        source.crop({10, 0, 20, 10}).fill(clear);
        support::PlainEditor editor(Size{20, 10});
        auto& layer = editor.add<UIRawLayer>({0, 0, 20, 10}, source);
        layer.premultiplied = premultiplied;
        support::EditorRig rig(editor);
        layer.setVisible(false);
        const OwnedImage<RGBA> under = rig.snapshot();
        layer.setVisible(true);
        EXPECT_EQ(rig.pixel(5, 5), opaque);
        EXPECT_EQ(rig.pixel(15, 5), under(15, 5));
    }
}

TEST(RawLayer, NoSaturationLeavesTheRoundedLuminance) {
    OwnedImage<RGBA> source(20, 20);
    source.fill({200, 100, 50, 255});
    support::PlainEditor editor(Size{20, 20});
    editor.add<UIRawLayer>({0, 0, 20, 20}, source).saturation = 0;
    support::EditorRig rig(editor);
    EXPECT_EQ(rig.pixel(10, 10), (RGBA{118, 118, 118, 255})); // 0.2126 x 200 + 0.7152 x 100 + 0.0722 x 50
}

// A float parameter counts as on anywhere above its minimum, so a click from there writes the minimum.
TEST_F(Widgets, APowerToggleFlipsAFloatBetweenItsEndsAndAltClickRestoresTheNearestBound) {
    LinearFloatParameter mix(3, "Mix", "", 0, 1, 1.5); // a default beyond the range
    support::PlainEditor editor(Size{40, 40});
    editor.add<UIPowerToggle>({0, 0, 40, 40}, mix);
    support::EditorRig rig(editor);
    mix.setValueFromGUI(0.25);
    EXPECT_TRUE(rig.click(20, 20));
    EXPECT_EQ(mix.value(), 0);
    EXPECT_TRUE(rig.click(20, 20, {}, MouseButton::right));
    EXPECT_EQ(mix.value(), 1);
    mix.setValueFromGUI(0.25);
    EXPECT_TRUE(rig.click(20, 20, {.alt = true}));
    EXPECT_EQ(mix.value(), 1);
}

TEST_F(Widgets, APowerToggleFlipsOnceForEachClickOfADoubleClick) {
    support::PlainEditor editor(Size{40, 40});
    editor.add<UIPowerToggle>({0, 0, 40, 40}, enabled);
    support::EditorRig rig(editor);
    enabled.setFromHost(1);
    host.takeCalls();
    rig.doubleClick(20, 20);
    EXPECT_TRUE(enabled.value());
    EXPECT_EQ(host.takeCalls(), "bpebpe");
}

class ValueLabel : public Widgets {
protected:
    /// The label's value, at 0 dB, drawn on the raw layer.
    UIRawValueLabel& addLabel(Box box) {
        UIRawValueLabel& label = editor.add<UIRawValueLabel>(box, font, &drive);
        label.labelBehaviour = false;
        label.color = {255, 255, 255, 255};
        label.fontSizePx = 14;
        return label;
    }

    /// The columns from the first to the last that the white text reaches. Its top row is clear of it.
    int inkWidth(Box box) {
        const ImageRef<const RGBA> picture = rig.render();
        int first = box.x2, last = box.x1 - 1;
        for (int y = box.y1; y < box.y2; ++y)
            for (int x = box.x1; x < box.x2; ++x)
                if (picture(x, y).g > picture(x, box.y1).g + 60) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return last - first + 1;
    }

    const Font font{tarsin::fonts::regular()};
    support::PlainEditor editor{Size{220, 110}};
    static constexpr Box plain{10, 10, 210, 40}, withUnit{10, 40, 210, 70}, joined{10, 70, 210, 100};
    UIRawValueLabel& plainLabel = addLabel(plain);
    UIRawValueLabel& unitLabel = addLabel(withUnit);
    UIRawValueLabel& joinedLabel = addLabel(joined);
    support::EditorRig rig{editor};
};

// Captions centre on the font's line rather than on their glyphs, so that one with a descender sits on the
// same baseline as one without: "Dry" used to float above "Out".
TEST_F(Widgets, CaptionsWithAndWithoutDescendersShareABaseline) {
    const Font font{tarsin::fonts::regular()};
    support::PlainEditor editor(Size{200, 100});
    for (const auto& [box, text] : {std::pair{Box{0, 0, 100, 100}, "xx"}, {Box{100, 0, 200, 100}, "xy"}}) {
        auto& label = editor.add<UIRawValueLabel>(box, font, &drive, text);
        label.colorLabel = {255, 255, 255, 255};
        label.fontSizePx = 40;
    }
    support::EditorRig rig(editor);
    const ImageRef<const RGBA> picture = rig.render();
    const auto topOfInk = [&](int x1, int x2) {
        for (int y = 0; y < 100; ++y)
            for (int x = x1; x < x2; ++x)
                if (picture(x, y).g > picture(x1, 0).g + 60)
                    return y;
        return -1;
    };
    EXPECT_GT(topOfInk(0, 100), 0);
    EXPECT_EQ(topOfInk(100, 200), topOfInk(0, 100)) << "the x-heights begin on different rows";
}

// The caption gives way to the value for an edit, and comes back two seconds after the edit's end.
TEST_F(Widgets, ALabelShowsTheValueDuringAnEditAndForItsHoldTimeAfter) {
    const Font font{tarsin::fonts::regular()};
    support::PlainEditor editor(Size{120, 40});
    auto& label = editor.add<UIRawValueLabel>({0, 0, 120, 40}, font, &drive, "Drive");
    label.fontSizePx = 24;
    label.colorLabel = {255, 0, 0, 255};
    label.colorEdited = {0, 255, 0, 255};
    label.color = {0, 0, 255, 255};
    support::EditorRig rig(editor);
    const auto shown = [&] {
        rig.tick();
        const ImageRef<const RGBA> picture = rig.render();
        int red = 0, green = 0, blue = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 120; ++x) {
                const RGBA pixel = picture(x, y);
                red += pixel.r > pixel.g + 100 && pixel.r > pixel.b + 100;
                green += pixel.g > pixel.r + 100 && pixel.g > pixel.b + 100;
                blue += pixel.b > pixel.r + 100 && pixel.b > pixel.g + 100;
            }
        return red > 10 ? "caption" : green > 10 ? "edited value" : blue > 10 ? "value" : "nothing";
    };
    EXPECT_STREQ(shown(), "caption");
    drive.beginParamEdit();
    EXPECT_STREQ(shown(), "edited value");
    drive.endParamEdit();
    rig.animateFor(1.9);
    EXPECT_STREQ(shown(), "value");
    rig.animateFor(0.2);
    EXPECT_STREQ(shown(), "caption");
}

// A script sets these after the label is made, and the first picture already follows them.
TEST_F(ValueLabel, TheUnitAndItsSpaceShowFromTheFirstDraw) {
    unitLabel.showUnit = joinedLabel.showUnit = true;
    joinedLabel.spaceSep = false;
    const int bare = inkWidth(plain), spaced = inkWidth(withUnit), together = inkWidth(joined);
    EXPECT_GT(together, bare + 10) << "room for the unit";
    EXPECT_GT(spaced, together) << "and for the space";
}

// A second button used to leave the label's drag writing values after its gesture had ended.
TEST_F(ValueLabel, ASecondButtonDuringASliderDragKeepsTheGesturesPaired) {
    plainLabel.sliderBehaviour = true;
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        drive.setFromHost(0.25);
        host.takeCalls();
        rig.press(100, 25);
        rig.moveMouse(100, 22, held);
        rig.listener().onMouseClick(100, 22, MouseButton::right, reset, held);
        const double before = drive.getNormalized();
        rig.moveMouse(100, 18, both);
        rig.moveMouse(100, 14, both);
        rig.release(held, MouseButton::right);
        rig.release();
        const std::string calls = host.takeCalls();
        EXPECT_TRUE(support::gesturesArePaired(calls)) << calls;
        EXPECT_GT(drive.getNormalized(), before);
    }
}

// Where one drag held the value at the top used to stay, and left the next drag dead.
TEST_F(ValueLabel, ASliderDragForgetsWhereTheLastOneReachedTheTop) {
    plainLabel.sliderBehaviour = true;
    plainLabel.sensitivity = 3; // the label's 30 pixels span the range three times over
    drive.setFromHost(0.5);
    rig.press(100, 35);
    rig.moveMouse(100, 25, held); // the top is reached at 30
    rig.moveMouse(100, 15, held);
    rig.release();
    ASSERT_EQ(drive.getNormalized(), 1);

    rig.press(100, 12);
    rig.moveMouse(100, 16, held);
    rig.release();
    EXPECT_LT(drive.getNormalized(), 1);
}

// While two parameters are edited at once, the one changed last comes first. Automation shows nothing.
TEST_F(Widgets, TheHintBarShowsBothOfTwoParametersUnderEdit) {
    const Font font{tarsin::fonts::regular()};
    support::PlainEditor editor(Size{300, 30});
    FloatParameter& decay = client.param<FloatParameter>(1);
    Parameter* const parameters[] = {&drive, &decay};
    auto& hint = editor.add<UIGlobalHint>({0, 0, 300, 30}, parameters, font);
    support::EditorRig rig(editor);
    drive.setFromHost(drive.toNormalized(3));
    rig.tick();
    EXPECT_EQ(hint.shownText(), "") << "the host's change";

    drive.beginParamEdit();
    decay.beginParamEdit();
    drive.setFromGUINormalized(drive.toNormalized(-3));
    decay.setFromGUINormalized(decay.toNormalized(100));
    rig.tick();
    const std::string pair(hint.shownText());
    EXPECT_EQ(pair.find("Decay = "), 0u) << pair;
    EXPECT_NE(pair.find("%   Drive = -3.00dB"), std::string::npos) << pair;

    decay.endParamEdit();
    drive.setFromGUINormalized(drive.toNormalized(-2));
    rig.tick();
    EXPECT_EQ(hint.shownText(), "Drive = -2.00dB");
    drive.endParamEdit();
    rig.animateFor(4.1);
    EXPECT_EQ(hint.shownText(), "");
}

TEST_F(Widgets, AnErrorMessageShowsForItsTimeAndOneOfNoTimeNotAtAll) {
    const Font font{tarsin::fonts::regular()};
    support::PlainEditor editor(Size{300, 30});
    Parameter* const parameters[] = {&drive};
    auto& hint = editor.add<UIGlobalHint>({0, 0, 300, 30}, parameters, font);
    support::EditorRig rig(editor);
    hint.displayErrorMessage("Nothing", 0);
    rig.tick();
    EXPECT_EQ(hint.shownText(), "");
    hint.displayErrorMessage("Too loud", 500);
    rig.tick();
    EXPECT_EQ(hint.shownText(), "Too loud");
    rig.animateFor(0.5);
    EXPECT_EQ(hint.shownText(), "");
}

// The audio thread may edit a parameter too, as the engine does with a switch, while the bar animates and
// draws. Under the thread sanitizer this shows their meeting clean; the last edit must still come through.
TEST_F(Widgets, TheHintBarTakesEditsFromTheAudioThreadWhileItDraws) {
    const Font font{tarsin::fonts::regular()};
    support::PlainEditor editor(Size{300, 30});
    Parameter* const parameters[] = {&drive};
    auto& hint = editor.add<UIGlobalHint>({0, 0, 300, 30}, parameters, font);
    support::EditorRig rig(editor);
    const auto edit = [&](double normalized) {
        drive.beginParamEdit();
        drive.setFromGUINormalized(normalized);
        drive.endParamEdit();
    };
    std::atomic<bool> done = false;
    std::atomic<int> rounds = 0;
    {
        const Thread audio([&] {
            for (; !done; ++rounds)
                edit((rounds % 100) / 100.0);
        });
        for (int frame = 0; frame < 60 || rounds < 1000; ++frame) {
            rig.tick();
            rig.render();
        }
        done = true;
    }
    edit(1);
    rig.tick();
    rig.render();
    EXPECT_EQ(std::string(hint.shownText()), "Drive = 6.00dB");
}

// Draws alone, with no frame of animation between them to order them after the edits, meet the audio
// thread's edits head-on: a text that the audio thread writes while the bar draws it is a race that the
// thread sanitizer reports.
TEST_F(Widgets, TheHintBarDrawsWhatTheAudioThreadNeverWrites) {
    const Font font{tarsin::fonts::regular()};
    support::PlainEditor editor(Size{300, 30});
    Parameter* const parameters[] = {&drive};
    auto& hint = editor.add<UIGlobalHint>({0, 0, 300, 30}, parameters, font);
    support::EditorRig rig(editor);
    const auto edit = [&](double normalized) {
        drive.beginParamEdit();
        drive.setFromGUINormalized(normalized);
        drive.endParamEdit();
    };
    edit(0.5);
    rig.tick();
    ASSERT_EQ(std::string(hint.shownText()), "Drive = 0.00dB");

    std::atomic<bool> done = false;
    std::atomic<int> rounds = 0;
    {
        const Thread audio([&] {
            for (; !done; ++rounds)
                edit((rounds % 100) / 100.0);
        });
        for (int draw = 0; draw < 200 || rounds < 1000; ++draw) {
            hint.setDirtyWhole();
            rig.render();
        }
        done = true;
    }
    EXPECT_EQ(std::string(hint.shownText()), "Drive = 0.00dB") << "the text changed between frames";
    edit(1);
    rig.tick();
    EXPECT_EQ(std::string(hint.shownText()), "Drive = 6.00dB");
}

} // namespace
} // namespace kestal
