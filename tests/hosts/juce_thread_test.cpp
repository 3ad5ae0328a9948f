// JUCE's windows and its parameters belong to its message thread, which it hands the plug-in a run loop
// to reach. Whatever the editor asks of this host must arrive there, with the mouse driven through XTest.

#include "hosts/juceeditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <vector>

// Last, for its macros.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

// JUCE's timer thread, which the host's shutdown stops and deletes, is a race of JUCE's own: it waits on a
// condition that its destructor frees.
extern "C" [[gnu::visibility("default")]] const char* __tsan_default_suppressions() {
    return "race:juce::Timer::TimerThread::~TimerThread\n";
}

namespace hosts {
namespace {

using Clock = std::chrono::steady_clock;

bool onMessageThread() {
    return juce::MessageManager::existsAndIsCurrentThread();
}

/// What the host hears of one parameter, in order, and whether on its message thread.
struct Ear final : juce::AudioProcessorParameter::Listener {
    enum Kind { begin, value, end };
    struct Heard {
        Kind kind;
        bool onMessageThread;
        Clock::time_point when;
    };

    void parameterValueChanged(int, float) override { note(value); }
    void parameterGestureChanged(int, bool starting) override { note(starting ? begin : end); }

    std::vector<Heard> heard() {
        const std::lock_guard lock(mutex);
        return heard_;
    }

private:
    void note(Kind kind) {
        const std::lock_guard lock(mutex);
        heard_.push_back({kind, onMessageThread(), Clock::now()});
    }

    std::mutex mutex;
    std::vector<Heard> heard_;
};

/// Every resize of the host's window for the view, and whether on its message thread.
struct WindowWatch final : juce::ComponentListener {
    void componentMovedOrResized(juce::Component&, bool, bool wasResized) override {
        if (!wasResized)
            return;
        const std::lock_guard lock(mutex);
        ++resizes;
        offThread += !onMessageThread();
    }

    std::mutex mutex;
    int resizes = 0, offThread = 0;
};

/// The pointer on the test's X server, moved as a user's would be.
class Mouse {
public:
    Mouse() : display_(XOpenDisplay(nullptr)) {}
    Mouse(const Mouse&) = delete;
    Mouse& operator=(const Mouse&) = delete;
    ~Mouse() { XCloseDisplay(display_); }

    void moveTo(juce::Point<int> p) {
        send([&] { XTestFakeMotionEvent(display_, -1, p.x, p.y, CurrentTime); });
    }
    void press() {
        send([&] { XTestFakeButtonEvent(display_, 1, True, CurrentTime); });
    }
    void release() {
        send([&] { XTestFakeButtonEvent(display_, 1, False, CurrentTime); });
    }

private:
    template <class Event>
    void send(Event event) {
        event();
        XSync(display_, False);
    }

    Display* display_;
};

/// Drags with the button held from `from` by `step` at a time, giving the host `pause` between moves.
/// Answers when each move was sent.
std::vector<Clock::time_point> drag(Mouse& mouse, PlayingEditor& editor, juce::Point<int> from,
                                    juce::Point<int> step, int steps, int pause) {
    std::vector<Clock::time_point> sent;
    mouse.moveTo(from);
    editor.pump(pause);
    mouse.press();
    editor.pump(pause);
    for (int i = 1; i <= steps; ++i) {
        mouse.moveTo(from + step * i);
        sent.push_back(Clock::now());
        editor.pump(pause);
    }
    mouse.release();
    return sent;
}

/// From each move to the first value that the host hears after it, in milliseconds, sorted.
std::vector<double> delays(const std::vector<Clock::time_point>& sent, const std::vector<Ear::Heard>& heard) {
    std::vector<double> found;
    for (const Clock::time_point move : sent) {
        const auto next = std::ranges::find_if(
            heard, [&](const Ear::Heard& h) { return h.kind == Ear::value && h.when >= move; });
        if (next != heard.end())
            found.push_back(std::chrono::duration<double, std::milli>(next->when - move).count());
    }
    std::ranges::sort(found);
    return found;
}

class JuceThreads : public JuceScreen {};

TEST_F(JuceThreads, ResizesEditsAndGesturesReachTheHostOnItsMessageThreadInOrder) {
    JucePlugin plugin = JucePlugin::tarsin();
    PlayingEditor editor(plugin);
    ASSERT_TRUE(showsAnEditor(editor.area()));
    Mouse mouse;

    Ear ear;
    juce::AudioProcessorParameter& decay = plugin.parameter("Decay");
    decay.addListener(&ear);
    const std::vector<Clock::time_point> moves = drag(mouse, editor, editor.point(441, 384), {0, -3}, 20, 20);
    EXPECT_TRUE(
        editor.pumpUntil([&] { return !ear.heard().empty() && ear.heard().back().kind == Ear::end; }));
    editor.pump(100);
    decay.removeListener(&ear);

    const std::vector<Ear::Heard> heard = ear.heard();
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.front().kind, Ear::begin);
    EXPECT_EQ(heard.back().kind, Ear::end);
    EXPECT_EQ(std::ranges::count(heard, Ear::begin, &Ear::Heard::kind), 1);
    EXPECT_EQ(std::ranges::count(heard, Ear::end, &Ear::Heard::kind), 1);
    EXPECT_GE(std::ranges::count(heard, Ear::value, &Ear::Heard::kind), 5);
    EXPECT_EQ(std::ranges::count(heard, false, &Ear::Heard::onMessageThread), 0)
        << "of " << heard.size() << " calls";
    if (const std::vector<double> late = delays(moves, heard); !late.empty())
        std::printf(
            "from a move of the mouse to the host's edit: median %.2f ms, worst %.2f ms over %zu moves\n",
            late[late.size() / 2], late.back(), late.size());

    WindowWatch watch;
    editor.component().addComponentListener(&watch);
    drag(mouse, editor, editor.point(864, 567), {10, 6}, 10, 20);
    EXPECT_TRUE(editor.pumpUntil([&] { return editor.area().getWidth() > 950; }))
        << editor.area().getWidth() << " by " << editor.area().getHeight();
    editor.pump(100);
    editor.component().removeComponentListener(&watch);
    EXPECT_GT(watch.resizes, 0);
    EXPECT_EQ(watch.offThread, 0) << "of " << watch.resizes << " resizes";
    EXPECT_TRUE(showsAnEditor(editor.area()));
}

TEST_F(JuceThreads, AnEditorClosedInTheMiddleOfADragLeavesNoGestureOpen) {
    JucePlugin plugin = JucePlugin::tarsin();
    Mouse mouse;
    Ear ear;
    juce::AudioProcessorParameter& decay = plugin.parameter("Decay");
    decay.addListener(&ear);
    for (int cycle = 0; cycle < 4; ++cycle) {
        SCOPED_TRACE(cycle);
        {
            PlayingEditor editor(plugin);
            ASSERT_TRUE(showsAnEditor(editor.area()));
            // The knob, and then the corner, with the button still held as the host closes the editor.
            const bool knob = cycle % 2 == 0;
            const juce::Point<int> grip = knob ? editor.point(441, 384) : editor.point(864, 567);
            const auto begins = [&] {
                return std::ranges::count(ear.heard(), Ear::begin, &Ear::Heard::kind);
            };
            const auto drags = [&, before = begins()] {
                return knob ? begins() > before : editor.area().getWidth() != 882;
            };
            mouse.moveTo(grip);
            editor.pump(20);
            mouse.press();
            for (int step = 1; step <= 5 || !drags(); ++step) {
                mouse.moveTo(grip + juce::Point<int>(step, step) * (knob ? -2 : 2));
                editor.pump(10);
                ASSERT_LT(step, 500) << "the drag never took";
            }
        }
        mouse.release();
        runMessages(50);
    }
    decay.removeListener(&ear);
    const std::vector<Ear::Heard> heard = ear.heard();
    EXPECT_EQ(std::ranges::count(heard, Ear::begin, &Ear::Heard::kind), 2);
    EXPECT_EQ(std::ranges::count(heard, Ear::end, &Ear::Heard::kind), 2);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().kind, Ear::end);
    EXPECT_EQ(std::ranges::count(heard, false, &Ear::Heard::onMessageThread), 0);
}

} // namespace
} // namespace hosts
