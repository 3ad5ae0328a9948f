// The editor in a host that shares no code with ours, on an X server of the test's own.

#include "hosts/jucehost.h"
#include "support/waiting.h"
#include "support/xserver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>

// Last, for its macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace hosts {
namespace {

const host::Sound noise = host::Sound::noise(JucePlugin::sampleRate, 2, 4800);

/// The editor in a window of JUCE's own, as a host shows it.
class OpenEditor {
public:
    OpenEditor(JucePlugin& plugin, juce::Point<int> topLeft) : editor_(plugin->createEditorIfNeeded()) {
        if (!editor_)
            throw std::runtime_error("no editor");
        editor_->setTopLeftPosition(topLeft);
        editor_->addToDesktop(0);
        editor_->setVisible(true);
    }
    // The editor takes its window from the desktop once the plug-in's view is gone, as a host closes it.
    ~OpenEditor() = default;

    juce::Rectangle<int> area() const { return editor_->getScreenBounds(); }

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor_;
};

void runMessages(int milliseconds) {
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
}

/// How many colours the screen shows there: a blank or black window shows one or two, the editor thousands.
int coloursShown(juce::Rectangle<int> area) {
    Display* display = XOpenDisplay(nullptr);
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.getX(), area.getY(), area.getWidth(),
                              area.getHeight(), AllPlanes, ZPixmap);
    std::set<unsigned long> colours;
    for (int y = 0; y < area.getHeight(); y += 2)
        for (int x = 0; x < area.getWidth(); x += 2)
            colours.insert(XGetPixel(image, x, y));
    XDestroyImage(image);
    XCloseDisplay(display);
    return int(colours.size());
}

/// Makes the atoms that a window manager would have made. Without one, a host that asks only for atoms that
/// exist gets none, and hands them to the server.
void internWindowManagerAtoms() {
    static const char* const names[] = {
        "_NET_SUPPORTED",
        "_NET_WM_NAME",
        "_NET_WM_PID",
        "_NET_WM_PING",
        "_NET_WM_ICON",
        "_NET_WM_STATE",
        "_NET_WM_STATE_ABOVE",
        "_NET_WM_STATE_HIDDEN",
        "_NET_WM_STATE_SKIP_TASKBAR",
        "_NET_WM_STATE_FULLSCREEN",
        "_NET_WM_WINDOW_TYPE",
        "_NET_WM_WINDOW_TYPE_NORMAL",
        "_NET_WM_WINDOW_TYPE_UTILITY",
        "_NET_WM_WINDOW_TYPE_COMBO",
        "_NET_WM_WINDOW_TYPE_DIALOG",
        "_NET_WM_WINDOW_TYPE_MENU",
        "_NET_WM_USER_TIME",
        "_NET_FRAME_EXTENTS",
        "_NET_REQUEST_FRAME_EXTENTS",
        "_NET_ACTIVE_WINDOW",
        "_NET_WM_MOVERESIZE",
        "_NET_WORKAREA",
        "_MOTIF_WM_HINTS",
        "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE",
        "_XEMBED",
        "_XEMBED_INFO",
        "UTF8_STRING",
        "CLIPBOARD",
        "TARGETS",
        "XdndAware",
        "WM_STATE",
        "WM_PROTOCOLS",
        "WM_DELETE_WINDOW",
        "WM_TAKE_FOCUS",
        "_NET_WM_WINDOW_OPACITY",
        "_NET_WM_SYNC_REQUEST",
    };
    Display* display = XOpenDisplay(nullptr);
    for (const char* name : names)
        XInternAtom(display, name, False);
    XCloseDisplay(display);
}

/// Whether the editor comes to show itself there, while JUCE's messages run.
bool showsAnEditor(juce::Rectangle<int> area) {
    return support::waitUntil([&] {
        runMessages(20);
        return coloursShown(area) > 500;
    });
}

/// Counts the edit gestures that the host sees on a parameter.
struct GestureCount final : juce::AudioProcessorParameter::Listener {
    void parameterValueChanged(int, float) override {}
    void parameterGestureChanged(int, bool starting) override { ++(starting ? begins : ends); }
    std::atomic<int> begins = 0, ends = 0;
};

class JuceEditor : public testing::Test {
protected:
    JuceEditor() { internWindowManagerAtoms(); }

    support::XServer server{2000, 1400};
};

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

TEST_F(JuceEditor, ADragOnTheLargeKnobRaisesDecayInOneGesture) {
    JucePlugin plugin = JucePlugin::tarsin();
    OpenEditor editor(plugin, {20, 20});
    ASSERT_TRUE(showsAnEditor(editor.area()));
    juce::AudioProcessorParameter& decay = plugin.parameter("Decay");
    const float before = decay.getValue();
    GestureCount gestures;
    decay.addListener(&gestures);
    // The knob's centre, at the default size.
    const juce::Point<int> knob = editor.area().getTopLeft() + juce::Point<int>(441, 384);
    const auto at = [](juce::Point<int> p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
    server.xdotool("mousemove " + at(knob) + " mousedown 1 mousemove " + at(knob.translated(0, -20)) +
                   " mousemove " + at(knob.translated(0, -60)) + " mouseup 1");
    EXPECT_TRUE(support::waitUntil(
        [&] {
            runMessages(20);
            return decay.getValue() > before + 0.01f;
        },
        std::chrono::seconds(10)))
        << before << " to " << decay.getValue();
    EXPECT_TRUE(support::waitUntil([&] {
        runMessages(20);
        return gestures.ends == 1;
    }));
    EXPECT_EQ(gestures.begins, 1);
    decay.removeListener(&gestures);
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
