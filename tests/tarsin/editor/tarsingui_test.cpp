// The whole editor: what it builds, how the layout script places and styles it, and how it shows what the
// audio thread measures.

#include "kestal/gui/globalhint.h"
#include "kestal/gui/rawlayer.h"
#include "kestal/gui/rawvaluelabel.h"
#include "kestal/os/console.h"
#include "support/editorrig.h"
#include "support/images.h"
#include "tarsin/editor/buttonswitch.h"
#include "tarsin/editor/starfield.h"
#include "tarsin/editor/tarsingui.h"
#include "tarsin/engine/client.h"
#include "zarvo/client/discreteparams.h"
#include "zarvo/flatwidgets/colorcorrection.h"
#include "zarvo/pbrwidgets/slider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace tarsin::test {
namespace {

using zarvo::Box;

// Holds a client, an editor built on it and a rig that drives the editor, and gathers what is
// printed while the editor is built and resized. Tests that expect a silent script compare
// scriptLog with an empty string at their end.
struct Editor {
    // The enabled parameter is set before the editor exists, so the editor is built in that state
    // instead of being switched afterwards. The test of the dimmed editor depends on this
    // difference.
    explicit Editor(bool enabled = true) {
        client.param<zarvo::BoolParameter>(paramEnabled).setValueFromGUI(enabled);
        // The capture spans the construction of both the editor and the rig, so messages from
        // either step land in scriptLog.
        testing::internal::CaptureStdout();
        editor.emplace(client);
        // The rig takes the editor by reference, so the editor has to be in place first.
        rig.emplace(*editor);
        scriptLog = testing::internal::GetCapturedStdout();
    }

    // The id must belong to an element of the asked class. EXPECT_NE is used because GoogleTest's
    // ASSERT macros return without a value and so cannot stand in a function that returns a
    // reference.
    template <class Widget = zarvo::UIElement>
    Widget& widget(std::string_view id) {
        auto* found = dynamic_cast<Widget*>(editor->getElementById(id));
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }

    // Both sides are rounded to whole pixels separately. The default size is 882 by 585, so a
    // scale of 0.75 turns 661.5 by 438.75 into 662 by 439, and the real scale differs slightly
    // from the one asked for.
    void resize(float scale) {
        testing::internal::CaptureStdout();
        rig->resize(int(std::lround(TarsinGUI::defaultSize.width * scale)),
                    int(std::lround(TarsinGUI::defaultSize.height * scale)));
        // Appended rather than assigned, so messages from the construction or an earlier resize
        // are not lost before the test looks at the log.
        scriptLog += testing::internal::GetCapturedStdout();
    }

    /// The stars are random, so pictures are compared without them.
    zarvo::OwnedImage<zarvo::RGBA> snapshotWithoutStars() {
        // The star field stays hidden after the snapshot, since nothing here shows it again.
        // Pictures taken later in the same test are therefore also without stars.
        widget("starfield").setVisible(false);
        return rig->snapshot();
    }

    // The order of the members matters: they are destroyed from the last to the first, so the rig
    // goes before the editor it refers to, and the editor before its client.
    TarsinClient client;
    // An optional lets the constructor body set the parameter and open the capture before the
    // editor is built; a plain member would be built before the body runs.
    std::optional<TarsinGUI> editor;
    std::optional<support::EditorRig> rig;
    std::string scriptLog;
};

// Builds a record in which the four buses and both dynamics meters carry the same level, so one
// number makes all the meters respond. The spectrum is a flat -30 dB whatever the level is.
FeedbackData measurement(float level, float decayEstimate) {
    FeedbackData record;
    record.sampleRate = 48000;
    const FeedbackData::Bus bus{{level, level}, {level, level}};
    record.dry = record.early = record.reverb = record.output = bus;
    record.gate = record.duck = {level, level, 0.5f};
    record.decayEstimate = decayEstimate;
    record.spectrumDb.fill(-30);
    return record;
}

// The order of the children decides, among equal z-orders, which is drawn later and asked about the mouse
// first: the EQ's curve over the spectrum, for one.
TEST(TarsinGUI, BuildsItsChildrenInOrderWithTheirIdsZOrdersAndFlags) {
    // The rows are written in the order of the children, and the index into rows is the index into
    // children. A widget added in the middle of the editor needs its row at the same place.
    Editor e;
    struct Row {
        const char* id;
        int zOrder;
        std::uint32_t flags; ///< 0 where the widget's own class decides
    };
    // An initial run of rows with fixed flags; the loops below append the groups whose rows differ
    // in the id alone.
    std::vector<Row> rows{{"logo", 0, 6}, {"resizer", 9, 5}, {"fftView", 0, 5}, {"postEQ", 0, 5}};
    for (const char* id : {"sliderDry", "sliderEarly", "sliderLate", "sliderOut", "knobDecay", "knobShimmer",
                           "knobSize", "knobPredelay", "knobAmount", "knobWidth", "knobVintage",
                           "knobModFreq", "knobModAmt", "knobDiffuse", "knobDrive", "knobGate", "knobDuck"})
        rows.push_back({id, 0, 0});
    rows.push_back({"dampWidget", 0, 2});
    rows.push_back({"shimmerMode", 0, 0});
    for (const char* id :
         {"labelDamp0",  "labelDamp1",  "labelDamp2",   "labelDamp3",   "labelDamp4",  "labelDamp5",
          "labelDamp6",  "labelDamp7",  "labelShimmer", "labelSize",    "labelDecay",  "labelPredelay",
          "labelAmount", "labelWidth",  "labelVintage", "labelModFreq", "labelModAmt", "labelDiffuse",
          "labelDrive",  "labelGate",   "labelDuck",    "labelDry",     "labelEarly",  "labelLate",
          "labelOut",    "labelPostEQ", "labelDamping", "labelMix",     "labelTarsin"})
        rows.push_back({id, 0, 0});
    for (const char* id : {"levelGate", "levelDuck", "levelDry", "levelEarly", "levelReverb", "levelOut"})
        rows.push_back({id, 0, 1});
    // Three of these rows have an empty id, so the id check cannot tell those children apart.
    // Their types are checked by position at the end of the test.
    rows.insert(rows.end(), {{"labelTiming", 0, 0},
                             {"hqButton", 0, 2},
                             {"globalHint", 0, 0},
                             {"powerToggle", 0, 1},
                             {"", 8, 1}, // the overlay
                             {"starfield", 9, 5},
                             {"", 12, 1}, // the grading
                             {"", 10, 0}, // the console
                             {"_consoleHint", 11, 5}});

    const auto children = e.editor->children();
    // A hard stop, because the loop and the three fixed positions after it index children without
    // a further check of the size.
    ASSERT_EQ(children.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const zarvo::UIElement& child = *children[i];
        EXPECT_EQ(child.id(), rows[i].id) << i;
        EXPECT_EQ(child.zOrder(), rows[i].zOrder) << i << " " << rows[i].id;
        // A row with 0 is skipped, so flags that really are 0 cannot be demanded through this
        // table.
        if (rows[i].flags != 0) {
            EXPECT_EQ(child.flags(), rows[i].flags) << i << " " << rows[i].id;
        }
    }
    // 58 rows come before labelTiming: 4, then 17 sliders and knobs, the damping widget, the
    // shimmer radio, 29 labels and 6 meters. That puts the overlay at 62, the grading at 64 and
    // the console at 65. A row inserted earlier shifts all three numbers.
    EXPECT_NE(dynamic_cast<const kestal::UIRawLayer*>(children[62].get()), nullptr);
    EXPECT_NE(dynamic_cast<const zarvo::UIColorCorrection*>(children[64].get()), nullptr);
    EXPECT_NE(dynamic_cast<const kestal::UIKestalConsole*>(children[65].get()), nullptr);
}

TEST(TarsinGUI, TheLayoutScriptPlacesEveryWidgetOnItsDesignRectangle) {
    Editor e;
    e.resize(1);
    struct Case {
        const char* id;
        Box box; ///< x, y, width, height at the default size
    };
    // The eight damping labels share the 180 pixels of dampWidget, 22.5 for each. Their edges 90,
    // 112.5, 135, 157.5 round to 90, 113, 135, 158, which is why the widths alternate between 23
    // and 22.
    const Case cases[] = {
        {"_consoleHint", {2, 2, 24, 24}},     {"sliderDry", {621, 126, 27, 117}},
        {"sliderEarly", {666, 126, 27, 117}}, {"sliderLate", {711, 126, 27, 117}},
        {"sliderOut", {756, 126, 27, 117}},   {"knobDecay", {360, 303, 162, 162}},
        {"knobShimmer", {126, 324, 72, 72}},  {"knobSize", {234, 342, 72, 72}},
        {"knobPredelay", {576, 342, 72, 72}}, {"knobAmount", {684, 324, 72, 72}},
        {"knobDrive", {81, 459, 45, 45}},     {"knobDiffuse", {153, 459, 45, 45}},
        {"knobModFreq", {225, 459, 45, 45}},  {"knobModAmt", {297, 459, 45, 45}},
        {"knobWidth", {540, 459, 45, 45}},    {"knobVintage", {612, 459, 45, 45}},
        {"knobGate", {684, 459, 45, 45}},     {"knobDuck", {756, 459, 45, 45}},
        {"levelGate", {664, 459, 13, 45}},    {"levelDuck", {736, 459, 13, 45}},
        {"dampWidget", {90, 135, 180, 99}},   {"shimmerMode", {75, 313, 31, 94}},
        {"labelDamp0", {90, 243, 23, 18}},    {"labelDamp1", {113, 243, 22, 18}},
        {"labelDamp2", {135, 243, 23, 18}},   {"labelDamp3", {158, 243, 22, 18}},
        {"labelDamp4", {180, 243, 23, 18}},   {"labelDamp5", {203, 243, 22, 18}},
        {"labelDamp6", {225, 243, 23, 18}},   {"labelDamp7", {248, 243, 22, 18}},
        {"labelShimmer", {126, 392, 72, 36}}, {"labelSize", {234, 410, 72, 36}},
        {"labelDecay", {405, 468, 72, 36}},   {"labelPredelay", {576, 410, 72, 36}},
        {"labelAmount", {684, 392, 72, 36}},  {"labelDrive", {68, 500, 72, 36}},
        {"labelDiffuse", {140, 500, 72, 36}}, {"labelModFreq", {212, 500, 72, 36}},
        {"labelModAmt", {284, 500, 72, 36}},  {"labelWidth", {527, 500, 72, 36}},
        {"labelVintage", {599, 501, 72, 36}}, {"labelGate", {671, 500, 72, 36}},
        {"labelDuck", {743, 500, 72, 36}},    {"labelDry", {599, 234, 72, 36}},
        {"labelEarly", {644, 234, 72, 36}},   {"labelLate", {689, 234, 72, 36}},
        {"labelOut", {734, 234, 72, 36}},     {"levelDry", {630, 261, 9, 9}},
        {"levelEarly", {675, 261, 9, 9}},     {"levelReverb", {720, 261, 9, 9}},
        {"levelOut", {765, 261, 9, 9}},       {"labelDamping", {144, 108, 72, 36}},
        {"labelPostEQ", {405, 90, 72, 36}},   {"labelMix", {666, 108, 72, 36}},
        {"labelTarsin", {99, 68, 90, 36}},    {"labelTiming", {396, 491, 90, 36}},
        {"postEQ", {306, 108, 270, 153}},     {"fftView", {306, 108, 270, 153}},
        {"powerToggle", {74, 76, 23, 21}},    {"hqButton", {777, 75, 31, 22}},
        {"logo", {603, 72, 166, 29}},         {"globalHint", {72, 252, 468, 36}},
        {"resizer", {846, 549, 36, 36}},
    };
    for (const Case& c : cases) {
        // The table keeps width and height in the fields x2 and y2, so the box has to be rebuilt
        // before the comparison. For labelDamp1, {113, 243, 22, 18} becomes a box that ends at x
        // 135 and y 261.
        const Box expected = Box::rectangle(c.box.x1, c.box.y1, c.box.x2, c.box.y2);
        EXPECT_EQ(e.widget(c.id).position(), expected) << c.id;
    }
    EXPECT_EQ(e.scriptLog, "");
}

TEST(TarsinGUI, RectanglesScaleByTheirRoundedEdgesButTheCornerKeepsItsSize) {
    Editor e;
    e.resize(0.75f);
    // The edges scale from the unrounded design values: 112.5 * 0.75 = 84.4 gives 84 and 135 *
    // 0.75 = 101.25 gives 101, hence the width of 17. Starting from the rounded 113 would give 85.
    EXPECT_EQ(e.widget("labelDamp1").position(), Box::rectangle(84, 182, 17, 14));
    // Neighbours share their rounded edge: no gap, no overlap.
    EXPECT_EQ(e.widget("labelDamp0").position().x2, e.widget("labelDamp1").position().x1);
    e.resize(2);
    EXPECT_EQ(e.widget("_consoleHint").position(), Box::rectangle(4, 4, 48, 48));
    // At twice the size the window is 1764 by 1170. The resizer stays 36 pixels wide and high and
    // moves with the corner, while the console hint above doubles.
    EXPECT_EQ(e.widget("resizer").position(), Box::rectangle(1764 - 36, 1170 - 36, 36, 36));
    EXPECT_EQ(e.widget<kestal::UIGlobalHint>("globalHint").textSizePx, 30);
    EXPECT_EQ(e.scriptLog, "");
}

// At the default size the shimmer's buttons are (0, 0, 29, 20), (0, 23, 29, 43), (0, 45, 29, 65) and
// (0, 68, 29, 88) within the radio: the scaled edges round half away from zero, and the last two modes have
// no button.
TEST(TarsinGUI, TheShimmerModeButtonsLieOnTheirRoundedBoxes) {
    Editor e;
    e.resize(1);
    const Box radio = e.widget("shimmerMode").position();
    // The reference goes to the client's own parameter, so it shows at once what a click has
    // selected.
    auto& mode = e.client.param<zarvo::IntegerParameter>(paramShimmerMode);
    struct Case {
        int x, y;     ///< within the radio
        int selected; ///< the mode that a click there selects; -1 for none
    };
    // The pairs stand on both sides of the edges. Left and top belong to a button, right and
    // bottom do not: x 28 hits and x 29 misses, y 19 hits and y 20 misses. The gaps between the
    // buttons select nothing.
    const Case cases[] = {
        {0, 0, 0},    {28, 19, 0},  {10, 20, -1}, {10, 22, -1}, {10, 23, 1},  {28, 42, 1},
        {10, 43, -1}, {10, 44, -1}, {10, 45, 2},  {10, 64, 2},  {10, 65, -1}, {10, 67, -1},
        {10, 68, 3},  {10, 87, 3},  {10, 88, -1}, {29, 10, -1},
    };
    // A mode without a button, so no click can produce it. Finding it unchanged after a click
    // proves a miss.
    constexpr int noButton = 5;
    for (const Case& c : cases) {
        // Reset before each click; otherwise a miss would show the mode of the previous hit, and a
        // second hit on the same button would pass without doing anything.
        mode.setValueFromGUI(noButton);
        e.rig->click(radio.x1 + c.x, radio.y1 + c.y);
        EXPECT_EQ(mode.value(), c.selected < 0 ? noButton : c.selected) << c.x << ", " << c.y;
    }
}

TEST(TarsinGUI, TheScriptsStylingReplacesTheNativeDefaults) {
    Editor e;
    EXPECT_FLOAT_EQ(e.widget<zarvo::UISlider>("sliderOut").sensivity, 0.2f); // 0.5 when built
    EXPECT_EQ(e.widget<UIButtonSwitch>("hqButton").depthOn, 43908);
    // The star field is styled last, so the whole of createUI ran.
    EXPECT_FLOAT_EQ(e.widget<UIStarfield>("starfield").speed, 3);
    EXPECT_FALSE(e.widget<kestal::UIRawValueLabel>("labelDamp3").showUnit);
    EXPECT_TRUE(e.widget<kestal::UIRawValueLabel>("labelDecay").showUnit);
    EXPECT_EQ(e.scriptLog, "");
}

TEST(TarsinGUI, TextSizesFollowTheScale) {
    Editor e;
    // The second ratio makes the rounding count: 882 * 2.625 = 2315.25 becomes 2315 pixels, a
    // scale of about 2.6247. A label of 19 pixels is then expected at about 49.870, not 49.875,
    // and EXPECT_FLOAT_EQ tells the two apart.
    for (const float ratio : {1.0f, 2.625f}) {
        e.resize(ratio);
        // The window's width is whole pixels, so the scale is a little off the ratio.
        const float scale = float(e.editor->width()) / float(TarsinGUI::defaultSize.width);
        struct Case {
            const char* id;
            float sizePx; ///< at the default size
        };
        const Case cases[] = {
            {"labelDamp0", 11},   {"labelDamp7", 11},    {"labelShimmer", 19}, {"labelSize", 19},
            {"labelDecay", 19},   {"labelPredelay", 19}, {"labelAmount", 19},  {"labelWidth", 16},
            {"labelVintage", 16}, {"labelModFreq", 16},  {"labelModAmt", 16},  {"labelDiffuse", 16},
            {"labelDrive", 16},   {"labelGate", 16},     {"labelDuck", 16},    {"labelDry", 12},
            {"labelEarly", 12},   {"labelLate", 12},     {"labelOut", 12},     {"labelTiming", 16},
        };
        for (const Case& c : cases)
            EXPECT_FLOAT_EQ(e.widget<kestal::UIRawValueLabel>(c.id).fontSizePx, c.sizePx * scale) << c.id;
        EXPECT_FLOAT_EQ(e.widget<UIButtonSwitch>("hqButton").captionSize(), 12 * scale);
    }
}

TEST(TarsinGUI, TheDecayReadOutShowsSevenTimesTheEstimate) {
    struct Case {
        float estimate;
        const char* shown;
    };
    // The number fills five characters with two decimals, so " 7.00" and "14.00" are equally long.
    // NAN and INFINITY remain what they are when multiplied by seven and are padded in the same
    // way.
    for (const Case c :
         {Case{1, " 7.00 s"}, Case{0.5f, " 3.50 s"}, Case{NAN, "  nan s"}, Case{INFINITY, "  inf s"}}) {
        // A new editor for each case, so its record is the first in the queue and one tick is
        // enough to show it.
        Editor e;
        e.editor->sendFeedback(measurement(0.1f, c.estimate));
        e.rig->tick();
        EXPECT_EQ(e.widget<kestal::UIRawValueLabel>("labelTiming").label(), c.shown) << c.estimate;
    }
}

TEST(TarsinGUI, ARecordThatStaysInTheQueueIsAppliedOnce) {
    Editor e;
    auto& readOut = e.widget<kestal::UIRawValueLabel>("labelTiming");
    e.editor->sendFeedback(measurement(0.1f, 1)); // the first record, with stamp 0
    e.rig->tick();
    EXPECT_EQ(readOut.label(), " 7.00 s");
    // The queue hands the same record out for a few frames more, at twelve records a second.
    readOut.setLabel("untouched");
    // These frames meet the record that was applied already. Had it been applied again, the marker
    // text would have been replaced by " 7.00 s".
    for (int frame = 0; frame < 3; ++frame)
        e.rig->tick();
    EXPECT_EQ(readOut.label(), "untouched");
    e.editor->sendFeedback(measurement(0.1f, 2));
    // With sixty frames and twelve records a second, a record lasts five frames. Six ticks
    // therefore reach the second record, whose estimate of 2 is shown as 14.00.
    for (int frame = 0; frame < 6; ++frame)
        e.rig->tick();
    EXPECT_EQ(readOut.label(), "14.00 s");
}

TEST(TarsinGUI, MetersFallToSilenceASecondAfterTheLastRecord) {
    Editor e;
    const Box gate = e.widget("levelGate").position();
    // Taken before any record has arrived, as the picture the meter has to return to exactly.
    const auto silent = e.snapshotWithoutStars();
    e.editor->sendFeedback(measurement(0.5f, 1));
    e.rig->tick();
    const auto loud = e.snapshotWithoutStars();
    // Without this difference the comparisons below would prove nothing, since a meter that never
    // moved would also match the silent picture.
    EXPECT_FALSE(support::samePixels(silent.crop(gate), loud.crop(gate)));
    // 0.9 s is 54 frames, still within the second, so the meter must hold its level. The 7 frames
    // further down bring the count to 61.
    e.rig->animateFor(0.9);
    EXPECT_TRUE(support::samePixels(e.snapshotWithoutStars().crop(gate), loud.crop(gate)));
    // The frames on which the queue hands out the applied record again count too: 61 frames after it.
    e.rig->animateFor(7.0 / 60);
    EXPECT_TRUE(support::samePixels(e.snapshotWithoutStars().crop(gate), silent.crop(gate)));
}

// A host that suspends a track stops calling the instance, so no record comes at all. The stars must then
// die out as they do after a silent record, not go on being born at the last level: the last stars are
// born about 28 s after the last record and live at most 12 s.
TEST(TarsinGUI, TheStarsDieOutWhenTheRecordsStop) {
    Editor e;
    const auto& field = e.widget<UIStarfield>("starfield");
    e.editor->sendFeedback(measurement(0.5f, 1));
    e.rig->tick();
    // A level of 0.5 is about -6 dB, well above the -20 dB from which the target is at its
    // highest.
    EXPECT_GE(field.spawnTarget(), 255) << "the most, from -20 dB up";
    // Past the second after which a missing record counts as silence, so the target must have
    // dropped to 0.
    e.rig->animateFor(1.2);
    EXPECT_EQ(field.spawnTarget(), 0);
    e.rig->animateFor(8.8);
    EXPECT_FALSE(field.stars().empty()) << "the stars age; they do not vanish";
    // The total is now 1.2 + 8.8 + 35 = 45 s, beyond the 40 s at which the last star can still be
    // alive.
    e.rig->animateFor(35);
    EXPECT_TRUE(field.stars().empty()) << field.stars().size();
}

TEST(TarsinGUI, TheCornerButtonOpensTheConsoleOverTheWholeEditor) {
    Editor e;
    // The console has an empty id, so it is looked up by its type. The outer cast is to a
    // reference and would throw for another type instead of giving null.
    const auto& console = dynamic_cast<const kestal::UIKestalConsole&>(
        *std::ranges::find_if(e.editor->children(), [](const auto& child) {
             return dynamic_cast<const kestal::UIKestalConsole*>(child.get()) != nullptr;
         })->get());
    EXPECT_FALSE(console.isOpen());
    // The point lies inside the console hint, which covers 2 to 26 on both axes at the default
    // size. The click has to report that it was handled.
    EXPECT_TRUE(e.rig->click(12, 12));
    e.rig->animateFor(0.1);
    EXPECT_TRUE(console.isOpen());
    EXPECT_EQ(console.position(), e.editor->position());
}

TEST(TarsinGUI, SectionTitlesAskForAPointingHand) {
    Editor e;
    for (const char* id : {"labelPostEQ", "labelDamping", "labelMix", "labelTarsin"}) {
        const Box title = e.widget(id).position();
        // Aims at the middle of the title; for labelMix, at {666, 108, 72, 36}, that is (702,
        // 126).
        e.rig->moveMouse((title.x1 + title.x2) / 2, (title.y1 + title.y2) / 2);
        EXPECT_EQ(e.rig->listener().getMouseCursor(), zarvo::MouseCursor::pointingHand) << id;
    }
}

TEST(TarsinGUI, AnEditorBuiltWhileSwitchedOffStartsDimmed) {
    // Two ways into the same state: one editor is built with the parameter off, the other is
    // switched off afterwards. Their pictures must match pixel for pixel.
    Editor builtOff(false);
    Editor switchedOff(true);
    // Has to be taken before the parameter changes, as it is the reference for both the difference
    // and the single pixel below.
    const auto on = switchedOff.snapshotWithoutStars();
    switchedOff.client.param<zarvo::BoolParameter>(paramEnabled).setValueFromGUI(false);
    const auto off = switchedOff.snapshotWithoutStars();
    EXPECT_FALSE(support::samePixels(on, off));
    EXPECT_TRUE(support::samePixels(builtOff.snapshotWithoutStars(), off));
    // Only blue is dimmed.
    const zarvo::RGBA before = on(441, 384), after = off(441, 384);
    EXPECT_EQ(before.r, after.r);
    EXPECT_EQ(before.g, after.g);
    EXPECT_LT(after.b, before.b);
}

} // namespace
} // namespace tarsin::test
