// The editor in a host that shares no code with ours, on an X server of the test's own.

#include "hosts/juceeditor.h"
#include "support/waiting.h"
#include "support/xserver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

// Last, for its macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace hosts {
namespace {

/// The screen's pixels there, row by row.
std::vector<unsigned long> pixelsOf(juce::Rectangle<int> area) {
    Display* display = XOpenDisplay(nullptr);
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.getX(), area.getY(), area.getWidth(),
                              area.getHeight(), AllPlanes, ZPixmap);
    std::vector<unsigned long> pixels;
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
            pixels.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    XCloseDisplay(display);
    return pixels;
}

int pixelsDiffering(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i];
    return count;
}

/// Counts the edit gestures that the host sees on a parameter.
struct GestureCount final : juce::AudioProcessorParameter::Listener {
    void parameterValueChanged(int, float) override {}
    void parameterGestureChanged(int, bool starting) override { ++(starting ? begins : ends); }
    std::atomic<int> begins = 0, ends = 0;
};

class JuceEditor : public JuceScreen {};

TEST_F(JuceEditor, OpensAtItsDefaultSizeDrawsAndClosesOverAndOver) {
    JucePlugin plugin = JucePlugin::tarsin();
    for (int cycle = 0; cycle < 5; ++cycle) {
        OpenEditor editor(plugin, {20, 20});
        host::Sound sound = noise;
        for (int start = 0; start < sound.frames(); start += JucePlugin::blockFrames) {
            plugin.process(sound, start);
            runMessages(5);
        }
        EXPECT_EQ(editor.area().getWidth(), 882);
        EXPECT_EQ(editor.area().getHeight(), 585);
        EXPECT_TRUE(showsAnEditor(editor.area())) << "cycle " << cycle;
        EXPECT_LE(coloursShown(editor.area().translated(1000, 0)), 2) << "beside the editor";
    }
}

/// Where each kind of control lies at the default size, and what the mouse does to it there.
struct Control {
    const char* kind;
    const char* parameter;
    juce::Point<int> grip;
    int dragUp; ///< 0 for a click
    juce::Rectangle<int> area;
};

const Control controls[] = {
    {"large knob", "Decay", {441, 384}, 60, {360, 303, 162, 162}},
    {"small knob", "Drive", {103, 481}, 60, {81, 459, 45, 45}},
    {"fader", "Dry", {634, 184}, 40, {621, 126, 27, 117}},
    {"push radio", "Shimmer Mode", {90, 325}, 0, {74, 313, 31, 94}},
    {"power toggle", "Enabled", {85, 86}, 0, {74, 75, 23, 22}},
    {"button switch", "HQ", {792, 86}, 0, {776, 74, 31, 22}},
    {"damping editor", "LF", {101, 184}, 30, {90, 135, 180, 99}},
    {"EQ point", "Lo Gain", {377, 214}, 30, {306, 108, 270, 153}},
};

TEST_F(JuceEditor, EachKindOfControlEditsItsParameterInOneGestureWhileAudioRuns) {
    JucePlugin plugin = JucePlugin::tarsin();
    PlayingEditor editor(plugin);
    ASSERT_TRUE(showsAnEditor(editor.area()));
    for (const Control& control : controls) {
        SCOPED_TRACE(control.kind);
        juce::AudioProcessorParameter& parameter = plugin.parameter(control.parameter);
        const float before = parameter.getValue();
        GestureCount gestures;
        parameter.addListener(&gestures);
        const juce::Point<int> grip = editor.point(control.grip.x, control.grip.y);
        if (control.dragUp == 0)
            server.xdotool("mousemove " + at(grip) + " click 1");
        else
            server.xdotool("mousemove " + at(grip) + " mousedown 1 mousemove " + at(grip.translated(0, -10)) +
                           " mousemove " + at(grip.translated(0, -control.dragUp)) + " mouseup 1");
        EXPECT_TRUE(editor.pumpUntil([&] { return std::abs(parameter.getValue() - before) > 0.01f; }))
            << before << " to " << parameter.getValue();
        EXPECT_TRUE(editor.pumpUntil([&] { return gestures.ends >= 1; }));
        editor.pump(100);
        EXPECT_EQ(gestures.begins, 1);
        EXPECT_EQ(gestures.ends, 1);
        parameter.removeListener(&gestures);
        // Away from every control, so that no hover lingers into the next case.
        server.xdotool("mousemove " + at(editor.point(300, 60)));
    }
}

TEST_F(JuceEditor, EachKindOfControlFollowsTheHostsAutomation) {
    JucePlugin plugin = JucePlugin::tarsin();
    PlayingEditor editor(plugin);
    ASSERT_TRUE(showsAnEditor(editor.area()));
    server.xdotool("mousemove " + at(editor.point(300, 60)));
    plugin.set("Shimmer", "50"); // the modes are greyed without shimmer, and would still show the change
    editor.pump(500, false);
    for (const Control& control : controls) {
        SCOPED_TRACE(control.kind);
        const juce::Rectangle<int> area = control.area + editor.area().getTopLeft();
        const std::vector<unsigned long> before = pixelsOf(area);
        // What changes there on its own, say the stars, over the time that the control is given.
        editor.pump(400, false);
        const int unprompted = pixelsDiffering(before, pixelsOf(area));
        juce::AudioProcessorParameter& parameter = plugin.parameter(control.parameter);
        parameter.setValueNotifyingHost(parameter.getValue() < 0.5f ? 1.0f : 0.0f);
        editor.pump(400, false);
        const int changed = pixelsDiffering(before, pixelsOf(area));
        EXPECT_GT(changed, 3 * unprompted + 20) << unprompted << " change unprompted";
    }
}

TEST_F(JuceEditor, MetersSpectrumDecayReadoutAndStarsMoveWhileAudioPlays) {
    JucePlugin plugin = JucePlugin::tarsin();
    PlayingEditor editor(plugin);
    ASSERT_TRUE(showsAnEditor(editor.area()));
    server.xdotool("mousemove " + at(editor.point(300, 60)));
    editor.pump(1000, false);
    const struct {
        const char* name;
        juce::Rectangle<int> area;
    } displays[] = {
        {"output meter", editor.part(765, 261, 9, 9)},
        {"gate meter", editor.part(664, 459, 14, 45)},
        {"spectrum", editor.part(306, 108, 270, 153)},
        // Stars are born above the window and drift in.
        {"stars", editor.part(0, 0, 882, 40)},
    };
    for (const auto& display : displays) {
        const std::vector<unsigned long> silent = pixelsOf(display.area);
        EXPECT_TRUE(editor.pumpUntil([&] { return pixelsDiffering(silent, pixelsOf(display.area)) > 5; }))
            << display.name;
    }
    // The read-out shows what the audio thread estimates of the tail, so it moves only with audio.
    const juce::Rectangle<int> readout = editor.part(396, 490, 90, 36);
    const std::vector<unsigned long> shown = pixelsOf(readout);
    plugin.set("Decay", "1000");
    EXPECT_TRUE(editor.pumpUntil([&] { return pixelsDiffering(shown, pixelsOf(readout)) > 5; }));
}

TEST_F(JuceEditor, TheCornerResizesTheWindow) {
    JucePlugin plugin = JucePlugin::tarsin();
    PlayingEditor editor(plugin);
    ASSERT_TRUE(showsAnEditor(editor.area()));
    const juce::Point<int> corner = editor.point(864, 567);
    server.xdotool("mousemove " + at(corner) + " mousedown 1 mousemove " + at(corner.translated(20, 15)) +
                   " mousemove " + at(corner.translated(200, 150)) + " mouseup 1");
    EXPECT_TRUE(editor.pumpUntil([&] { return editor.area().getWidth() > 1000; }))
        << editor.area().getWidth() << " by " << editor.area().getHeight();
    EXPECT_GT(editor.area().getHeight(), 650);
    EXPECT_TRUE(showsAnEditor(editor.area()));
}

/// The plug-in's state, as a host saves it: the live values and the current preset.
juce::MemoryBlock stateOf(const JucePlugin& plugin) {
    juce::MemoryBlock state;
    plugin->getStateInformation(state);
    return state;
}

/// Whether the host shows the values that the plug-in holds, as `reference` reads them from its state. A
/// host caches the values that it shows, and reads them again only when it is told to.
bool hostShowsTheCurrentValues(const JucePlugin& plugin, const JucePlugin& reference) {
    const juce::MemoryBlock state = stateOf(plugin);
    reference->setStateInformation(state.getData(), int(state.getSize()));
    const auto& shown = plugin->getParameters();
    const auto& held = reference->getParameters();
    for (int i = 0; i < shown.size(); ++i)
        if (std::abs(shown[i]->getValue() - held[i]->getValue()) > 1e-6f)
            return false;
    return true;
}

TEST_F(JuceEditor, TheConsoleLoadsAPresetWithKeysAndWithClicks) {
    JucePlugin plugin = JucePlugin::tarsin(), reference = JucePlugin::tarsin();
    PlayingEditor editor(plugin);
    ASSERT_TRUE(showsAnEditor(editor.area()));
    const juce::MemoryBlock initial = stateOf(plugin);
    // The boot screen, the main menu's first item, then the second preset.
    server.xdotool("mousemove " + at(editor.point(14, 14)) + " click 1");
    for (const char* key : {"Escape", "Return", "Down"}) {
        editor.pump(300);
        server.xdotool(std::string("key ") + key);
    }
    editor.pump(300);
    EXPECT_EQ(stateOf(plugin), initial) << "a preset loaded before it was chosen";
    server.xdotool("key Return");
    EXPECT_TRUE(editor.pumpUntil([&] { return stateOf(plugin) != initial; }));
    EXPECT_TRUE(editor.pumpUntil([&] { return hostShowsTheCurrentValues(plugin, reference); }))
        << "the host still shows the values from before the preset";
    // The third preset's row, in the list that the keys left.
    const juce::MemoryBlock second = stateOf(plugin);
    server.xdotool("mousemove " + at(editor.point(300, 255)) + " click 1");
    EXPECT_TRUE(editor.pumpUntil([&] { return stateOf(plugin) != second; }));
    EXPECT_TRUE(editor.pumpUntil([&] { return hostShowsTheCurrentValues(plugin, reference); }));
}

/// The process's resident memory, in KiB.
long residentKiB() {
    std::ifstream status("/proc/self/statm");
    long pages = 0, resident = 0;
    status >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

TEST_F(JuceEditor, AReopenedEditorShowsTheCurrentValues) {
    JucePlugin plugin = JucePlugin::tarsin();
    juce::Rectangle<int> knob;
    std::vector<unsigned long> atDefault;
    {
        PlayingEditor editor(plugin);
        ASSERT_TRUE(showsAnEditor(editor.area()));
        editor.pump(300, false);
        knob = controls[0].area + editor.area().getTopLeft();
        atDefault = pixelsOf(knob);
    }
    plugin.set("Decay", "3000");
    PlayingEditor editor(plugin);
    ASSERT_TRUE(showsAnEditor(editor.area()));
    editor.pump(300, false);
    EXPECT_GT(pixelsDiffering(atDefault, pixelsOf(knob)), 200);
}

TEST_F(JuceEditor, OpensAndClosesAHundredTimesWithoutGrowing) {
    JucePlugin plugin = JucePlugin::tarsin();
    testing::internal::CaptureStdout();
    long afterWarmUp = 0;
    constexpr int warmUp = 10, cycles = 100;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        {
            PlayingEditor editor(plugin);
            editor.pump(30);
            if (cycle % 10 == 0) {
                EXPECT_TRUE(showsAnEditor(editor.area())) << "cycle " << cycle;
            }
        }
        runMessages(5);
        if (cycle + 1 == warmUp)
            afterWarmUp = residentKiB();
    }
    const long growth = residentKiB() - afterWarmUp;
    std::fflush(stdout);
    const std::string logged = testing::internal::GetCapturedStdout();
    std::printf("resident memory grew %ld KiB over %d openings after the first %d\n", growth, cycles - warmUp,
                warmUp);
    EXPECT_LT(growth, 4 * 1024);
    // What the script's machine reports of a compile or runtime error.
    EXPECT_EQ(logged.find("Error:"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("wren crash"), std::string::npos) << logged;
}

TEST_F(JuceEditor, TwoInstancesShowTheirEditorsAtOnce) {
    JucePlugin first = JucePlugin::tarsin();
    JucePlugin second = JucePlugin::tarsin();
    OpenEditor one(first, {10, 10});
    OpenEditor two(second, {10, 700});
    EXPECT_TRUE(showsAnEditor(one.area()));
    EXPECT_TRUE(showsAnEditor(two.area()));
}

} // namespace
} // namespace hosts
