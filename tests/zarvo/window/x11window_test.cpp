// Whole editors in real windows, on a private X server, driven by real events.

#include "support/pictures.h"
#include "support/plaineditor.h"
#include "support/xserver.h"
#include "zarvo/gui/testwidgets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace zarvo::test {
namespace {

using support::ParentWindow;
using support::waitUntil;

// Pixels are compared exactly, with no tolerance. Black is what the parent shows where no editor
// has painted.
constexpr RGBA orange{250, 120, 10, 255}, blue{10, 40, 240, 255}, black{0, 0, 0, 255};
// With the base of 200 by 100 these give 300 by 150 and 400 by 200, sizes that many coordinates in
// the tests are worked out from.
constexpr float scales[] = {1, 1.5f, 2};

// The editor's threads note events here while the test's thread reads them, so both methods take
// the mutex.
class SharedLog {
public:
    void push_back(std::string event) {
        const std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }

    /// Waits for `last` to be noted, and takes everything up to there.
    Events takeUntil(const std::string& last) {
        // Filled afresh on each poll, so when `last` fails to come the caller still gets what did
        // arrive, and a failed comparison can show it. In that case nothing is removed from the
        // log.
        Events taken;
        EXPECT_TRUE(waitUntil([&] {
            const std::lock_guard lock(mutex_);
            const auto found = std::ranges::find(events_, last);
            taken.assign(events_.begin(), found == events_.end() ? found : found + 1);
            if (found == events_.end())
                return false;
            // Events after `last` stay for the next call, so successive calls cut the log into
            // consecutive pieces.
            events_.erase(events_.begin(), found + 1);
            return true;
        })) << "no "
            << last;
        return taken;
    }

private:
    std::mutex mutex_;
    Events events_;
};

struct Host : IClient {
    bool requestResize(int width, int height) override { return onResizeRequest(width, height); }
    bool notifyResized() override { return true; }
    DAW getDAW() override { return DAW::unknown; }
    PluginFormat getPluginFormat() override { return PluginFormat::vst3; }

    // Refuses by default. The call comes from a thread of the editor, so tests that replace it do
    // so before opening.
    std::function<bool(int, int)> onResizeRequest = [](int, int) { return false; };
};

/// 200 by 100 pixels. `a` and `b` report input, a lamp shows a colour, and the R key asks for twice the size.
class Editor : public support::PlainEditor {
public:
    Editor() : PlainEditor(SizeConstraints::scaleList({200, 100}, scales)) {}
    // The members below and the overrides are gone by the time a base destructor runs, so the
    // window has to close here, while its callbacks still have something to call.
    ~Editor() override { closeUI(); }

    void* open(const ParentWindow& parent) {
        return openUI(parent.handle(), nullptr, &host, GraphicsBackend::x11);
    }

    // A 20 pixel square in the bottom right corner: {180, 80, 200, 100} at first and {280, 130,
    // 300, 150} at 300 by 150. Its position therefore tells whether a resize has reached the
    // layout.
    void reflow() override { corner.setPosition({width() - 20, height() - 20, width(), height()}); }
    bool onKeyDown(Key key) override { return key == Key::lowerR && context().requestUIResize(400, 200); }
    void animate(double, double) override {
        ++frames;
        // The flag goes up in the loop's increment, after the first sleep, so a test that sees
        // animationHeld knows the thread is inside this call and stays there until holdAnimation
        // is cleared.
        for (; holdAnimation; animationHeld = true)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        animationHeld = false;
    }

    /// Keeps the picture of the draw, in the order of the parent's screenshots.
    void onScreenshot(ImageRef<RGBA> picture, WindowPixelFormat, ImageRef<RGBA>, ImageRef<L16>,
                      ImageRef<RGBA>) override {
        OwnedImage<RGBA> copy(picture.width, picture.height);
        // Red and blue change places to match the parent's screenshots, and alpha is fixed at 255
        // so that it cannot make two pixels differ.
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                copy(x, y) = {picture(x, y).b, picture(x, y).g, picture(x, y).r, 255};
        const std::lock_guard lock(pictureMutex);
        lastPicture.emplace(std::move(copy));
    }

    std::atomic<int> frames = 0;
    std::atomic<bool> holdAnimation = false, animationHeld = false;
    std::mutex pictureMutex;
    std::optional<OwnedImage<RGBA>> lastPicture;
    Host host;
    // Declared before the reporters, whose initializers use it. It cannot be copied because of its
    // mutex, so both write into this one log.
    SharedLog log;
    Reporter<SharedLog>& a = add<Reporter<SharedLog>>({10, 10, 50, 50}, log, "a");
    Reporter<SharedLog>& b = add<Reporter<SharedLog>>({60, 10, 100, 50}, log, "b");
    Block& lamp = add<Block>({110, 10, 150, 50}, flagRaw, orange);
    // Starts with an empty box and gets its place from reflow().
    Block& corner = add<Block>({}, flagPBR | flagRaw, blue);
};

class X11 : public testing::Test {
protected:
    // Painting happens on another thread, so a colour is waited for; false means that it did not
    // come in time.
    static bool shows(const ParentWindow& window, int x, int y, RGBA color) {
        return waitUntil([&] { return window.pixel(x, y) == color; });
    }

    // Returns once the first picture is on the screen. A failed ASSERT leaves just this helper,
    // and the calling test goes on.
    void open() {
        ASSERT_NE(editor.open(parent), nullptr);
        ASSERT_TRUE(shows(parent, 120, 20, orange));
    }

    // Destruction runs in reverse order: the editor closes first, then the parent goes, then the
    // server. The parent sits at the screen's origin, so xdotool's coordinates are also the
    // editor's.
    support::XServer server{900, 400};
    ParentWindow parent{{0, 0, 440, 240}};
    Editor editor;
};

TEST_F(X11, EmbedsPaintsAndRepaintsWhatChangesOrIsUncovered) {
    open();
    EXPECT_EQ(parent.childArea(), (Box{0, 0, 200, 100}));
    EXPECT_EQ(parent.pixel(199, 99), blue);
    EXPECT_NE(parent.pixel(5, 5), black);

    editor.lamp.recolor(blue);
    EXPECT_TRUE(shows(parent, 120, 20, blue));

    const int draws = editor.lamp.rawDraws;
    // The second window covers x from 100 to 300, and with it the lamp at 110 to 150, and then
    // uncovers it.
    ParentWindow({100, 0, 300, 200}).destroy();
    EXPECT_TRUE(shows(parent, 120, 20, blue));
    // Uncovering must be served from the picture already drawn, without asking the widget to draw
    // again.
    EXPECT_EQ(editor.lamp.rawDraws, draws);
}

TEST_F(X11, AfterManyPartialRedrawsTheScreenShowsTheWholePicture) {
    open();
    for (int step = 0; step < 10; ++step) {
        if (step == 5) {
            editor.nativeWindowResize(300, 150);
            // Step 5 is odd and recolours the corner, whose position is read below, so the new
            // layout has to be in place first.
            ASSERT_TRUE(waitUntil([&] { return editor.corner.position() == Box{280, 130, 300, 150}; }));
        }
        // Each step has its own shade, step 3 for instance {75, 180, 175}, so a pixel left from an
        // earlier step cannot pass for the new one.
        const RGBA shade{std::uint8_t(25 * step), 180, std::uint8_t(250 - 25 * step), 255};
        Block& changed = step % 2 ? editor.corner : editor.lamp;
        changed.recolor(shade);
        const Box at = changed.position();
        ASSERT_TRUE(shows(parent, at.x1 + 5, at.y1 + 5, shade)) << "step " << step;
    }
    // Requested before the recolouring, so that the picture is there once the orange shows on the
    // screen.
    editor.requestUIScreenshot();
    editor.lamp.recolor(orange);
    ASSERT_TRUE(shows(parent, 120, 20, orange));
    const std::lock_guard lock(editor.pictureMutex);
    ASSERT_TRUE(editor.lastPicture);
    EXPECT_EQ(parent.childArea(), (Box{0, 0, 300, 150}));
    EXPECT_EQ(support::countDifferentPixels(parent.screenshot().crop({0, 0, 300, 150}), *editor.lastPicture),
              0);
}

TEST_F(X11, TakesDragsAndKeys) {
    open();
    // Reports are relative to the widget's corner at 10,10: the press at 20,30 reads 10,20 and the
    // move to 300,25 reads 290,15. That point is outside the 200 pixel wide editor, so the drag
    // must go on beyond the window.
    server.xdotool("mousemove 20 30 mousedown 1 mousemove 300 25 mouseup 1");
    EXPECT_EQ(editor.log.takeUntil("a exit"), (Events{"a enter", "a click 10,20", "a begin", "a focus",
                                                      "a drag 290,15 by 280,-5", "a stop", "a exit"}));

    // Inside the window, but outside both reporters.
    server.xdotool("mousemove 5 5");
    const std::pair<std::string, Key> keys[] = {
        {"q", Key::lowerQ},         {"shift+z", Key::upperZ},
        {"7", Key::digit7},         {"KP_3", Key::digit3},
        {"Left", Key::arrowLeft},   {"Down", Key::arrowDown},
        {"KP_Enter", Key::enter},   {"Escape", Key::escape},
        {"space", Key::space},      {"BackSpace", Key::backspace},
        {"Delete", Key::deleteKey},
    };
    // Waiting for each press before sending the next key keeps them in order. Releases, and the
    // presses of modifiers, are swallowed by the following wait.
    for (const auto& [name, key] : keys) {
        server.xdotool("key " + name);
        editor.log.takeUntil("a down " + std::to_string(int(key)));
    }
    editor.log.takeUntil("a up " + std::to_string(int(Key::deleteKey)));
}

TEST_F(X11, AHeldKeyRepeatsItsPressesAndIsReleasedOnce) {
    open();
    // X delivers auto-repeat as pairs of release and press by default; the releases in those pairs
    // must not be reported, which is why just one is counted below.
    server.xdotool("mousemove 5 5 keydown q sleep 1.5 keyup q");
    const Events events = editor.log.takeUntil("a up " + std::to_string(int(Key::lowerQ)));
    const auto count = [&](const std::string& event) { return std::ranges::count(events, "a " + event); };
    EXPECT_GT(count("down " + std::to_string(int(Key::lowerQ))), 2);
    EXPECT_EQ(count("up " + std::to_string(int(Key::lowerQ))), 1);
}

TEST_F(X11, OnlyTheSameButtonInTheSamePlaceMakesADoubleClick) {
    // With this answer a click starts no drag, so the expected log has no begin, focus or stop.
    editor.a.answer = editor.b.answer = Click::handled;
    open();
    // Buttons 4 to 7 are the wheel: up, down, left and right. The left clicks at one place are
    // separated by wheel steps or other buttons, so none may count as double. The last one is at
    // 10,10 within its widget again, but that widget is `b`, which starts at x 60.
    server.xdotool("mousemove 20 20 click 4 click 1 click 5 click 6 click 6 click 7 click 1 click 3 click 2 "
                   "click 1 mousemove 70 20 keydown ctrl click 1 keyup ctrl mousemove 300 20");
    EXPECT_EQ(
        editor.log.takeUntil("b exit"),
        (Events{"a enter", "a wheel 0,1", "a click 10,10", "a wheel 0,-1", "a wheel -1,0", "a wheel -1,0",
                "a wheel 1,0", "a click 10,10", "a right click 10,10", "a middle click 10,10",
                "a click 10,10", "a exit", "b enter", "b ctrl click 10,10", "b exit"}));

    // Of so many clicks, two come within half a second however busy the machine is.
    server.xdotool("mousemove 30 30 click --repeat 10 --delay 1 1");
    editor.log.takeUntil("a double 20,20");
}

TEST_F(X11, ClosingDuringADragEndsIt) {
    open();
    server.xdotool("mousemove 20 20 mousedown 1");
    // The button stays down. Taking the log up to here leaves just what closing adds.
    editor.log.takeUntil("a focus");
    editor.closeUI();
    EXPECT_EQ(editor.log.takeUntil("a exit"), (Events{"a stop", "a exit"}));
    EXPECT_TRUE(parent.childArea().empty());
}

TEST_F(X11, TwoEditorsKeepToThemselvesAndOutliveEachOther) {
    open();
    const ParentWindow otherParent({450, 0, 650, 100});
    Editor other;
    other.lamp.recolor(blue);
    other.open(otherParent);
    ASSERT_TRUE(shows(otherParent, 120, 20, blue));

    // The second parent starts at x 450, so 520 is 70 in its editor, which is inside `b`.
    server.xdotool("mousemove 20 20 click 4 mousemove 520 20 click 5");
    EXPECT_EQ(editor.log.takeUntil("a exit"), (Events{"a enter", "a wheel 0,1", "a exit"}));
    EXPECT_EQ(other.log.takeUntil("b wheel 0,-1"), (Events{"b enter", "b wheel 0,-1"}));

    editor.closeUI();
    other.lamp.recolor(orange);
    EXPECT_TRUE(shows(otherParent, 120, 20, orange));
}

TEST_F(X11, EditorsThatOpenAndCloseAtTheSameTimeLeaveNothingOpen) {
    const auto countFiles = [] {
        // The iterator's own descriptor is counted too, but equally before and after.
        return std::ranges::distance(std::filesystem::directory_iterator("/proc/self/fd"));
    };
    const auto filesBefore = countFiles();
    const auto cycle = [this] {
        Editor own;
        for (int i = 0; i < 30; ++i) {
            EXPECT_NE(own.open(parent), nullptr);
            // Closes without waiting for a first picture, so closing also meets windows that are
            // still starting up.
            own.closeUI();
        }
    };
    { const std::jthread first(cycle), second(cycle), third(cycle); }
    EXPECT_EQ(countFiles(), filesBefore);
    open();
}

TEST_F(X11, TheAudioThreadMarksWidgetsWhileTheHostResizesAndReopens) {
    open();
    std::jthread audio([this](std::stop_token stop) {
        // The level wraps from 255 to 0, so the colour keeps changing for as long as the thread
        // runs.
        for (std::uint8_t level = 0; !stop.stop_requested(); ++level) {
            editor.corner.recolor({level, 0, 0, 255});
            editor.lamp.setDirty({0, 0, 5, 5});
            std::this_thread::yield();
        }
        editor.corner.recolor(orange);
    });
    // 210 by 100 and 440 by 240 are not among the editor's scales, yet the window must take these
    // sizes too.
    for (const Size size : {Size{300, 150}, Size{210, 100}, Size{400, 200}, Size{440, 240}}) {
        const int draws = editor.corner.rawDraws;
        EXPECT_TRUE(editor.nativeWindowResize(size.width, size.height));
        ASSERT_TRUE(
            waitUntil([&] { return editor.windowSize() == size && editor.corner.rawDraws > draws + 1; }));
        // The editor is still open here, so this opens it over itself.
        editor.open(parent);
    }
    // Assigning to a running jthread asks it to stop and joins it, so the final orange has been
    // set before the screen is checked.
    audio = {};
    // The picture of 400 by 200 lies in the middle of 440 by 240, 20 pixels from each side. The
    // corner block thus ends at 420,220, and 419,219 is its last pixel.
    EXPECT_TRUE(shows(parent, 419, 219, orange));
    EXPECT_EQ(parent.pixel(420, 220), black);
}

TEST_F(X11, TheHostsLastSizeHoldsEvenIfItIsTheFirst) {
    open();
    EXPECT_FALSE(editor.nativeWindowResize(-1, 100));
    editor.nativeWindowResize(300, 150);
    // This equals the size the window opened with, and the resize before it may still be pending;
    // it must not be dropped as no change.
    editor.nativeWindowResize(200, 100);
    editor.lamp.recolor(blue);
    EXPECT_TRUE(shows(parent, 120, 20, blue));
    EXPECT_TRUE(waitUntil([&] { return parent.childArea() == Box{0, 0, 200, 100}; }));
}

TEST_F(X11, AWidgetResizesTheWindowThroughTheHost) {
    editor.host.onResizeRequest = [this](int width, int height) {
        // While the host is being asked, the desired size must already be the requested one.
        Size desired;
        editor.getDesiredGUISize(desired.width, desired.height);
        EXPECT_EQ(desired, (Size{width, height}));
        return editor.nativeWindowResize(width, height);
    };
    open();
    server.xdotool("mousemove 5 5 key r");
    EXPECT_TRUE(shows(parent, 399, 199, blue));
}

TEST_F(X11, AHostMayCloseTheEditorWhileAResizeRequestWaitsForIt) {
    std::atomic<bool> asked = false, closed = false;
    editor.host.onResizeRequest = [&](int, int) {
        asked = true;
        EXPECT_TRUE(waitUntil([&] { return closed.load(); }));
        // The last use of the test's locals in this callback. The wait at the end of the test
        // keeps them alive until then.
        asked = false;
        return false;
    };
    open();
    server.xdotool("mousemove 5 5 key r");
    ASSERT_TRUE(waitUntil([&] { return asked.load(); }));
    editor.closeUI();
    // Set after closeUI() has returned, so closing cannot have depended on the host's answer.
    closed = true;
    EXPECT_TRUE(waitUntil([&] { return !asked; }));
}

TEST_F(X11, AHostMayAnswerAResizeRequestByReopeningTheEditor) {
    std::atomic<bool> reopened = false;
    editor.host.onResizeRequest = [&](int width, int height) {
        // Runs inside the request, on the thread that asked. The resize then goes to the new
        // window, which must show the corner at 400 by 200.
        editor.closeUI();
        editor.open(parent);
        editor.nativeWindowResize(width, height);
        reopened = true;
        return true;
    };
    open();
    server.xdotool("mousemove 5 5 key r");
    ASSERT_TRUE(waitUntil([&] { return reopened.load(); }));
    EXPECT_TRUE(shows(parent, 399, 199, blue));
}

/// A host whose answer to a resize request waits for its UI thread, which the test plays: it answers only
/// when let go. It lives apart from the editor, as a host's frame outlives the instances in it.
class HeldHost {
public:
    void holdRequestsOf(Editor& editor) {
        // The callback keeps a pointer to this object, which therefore has to outlive any request
        // it holds.
        editor.host.onResizeRequest = [this](int, int) { return answerWhenReleased(); };
    }
    bool holds() const { return holding_; }
    void release() { released_ = true; }

private:
    bool answerWhenReleased() {
        holding_ = true;
        EXPECT_TRUE(waitUntil([this] { return released_.load(); }));
        holding_ = false;
        return false; // refused, so the editor would go on to resize its window itself
    }

    std::atomic<bool> holding_ = false, released_ = false;
};

long countThreads() {
    // Linux lists one entry for each thread of the process, the calling one included.
    return std::ranges::distance(std::filesystem::directory_iterator("/proc/self/task"));
}

TEST_F(X11, DestroyingTheEditorEndsWhileTheHostStillHoldsItsRequest) {
    using namespace std::chrono_literals;
    const long threadsBefore = countThreads();
    HeldHost host;
    auto instance = std::make_unique<Editor>();
    host.holdRequestsOf(*instance);
    ASSERT_NE(instance->open(parent), nullptr);
    ASSERT_TRUE(shows(parent, 120, 20, orange));
    server.xdotool("mousemove 5 5 key r");
    ASSERT_TRUE(waitUntil([&] { return host.holds(); }));

    std::atomic<bool> destroyed = false;
    // Destroyed on a second thread, so that the test can still release the host if the destructor
    // gets stuck.
    std::jthread hostUIThread([&] {
        instance.reset();
        destroyed = true;
    });
    // An EXPECT, because leaving the test here would join the destroying thread before the host
    // lets go.
    EXPECT_TRUE(waitUntil([&] { return destroyed.load(); }, 10s));
    host.release();
    hostUIThread.join();
    // The request's thread comes back to an editor that is gone, and ends without touching it.
    EXPECT_TRUE(waitUntil([&] { return !host.holds() && countThreads() == threadsBefore; }));
}

TEST_F(X11, ClosingFromInsideTheHostsAnswerToARequestDoesNotWaitForThatAnswer) {
    using namespace std::chrono_literals;
    std::atomic<bool> reopened = false;
    std::chrono::steady_clock::duration closing{};
    editor.host.onResizeRequest = [&](int, int) {
        const auto start = std::chrono::steady_clock::now();
        editor.closeUI();
        // A plain variable suffices: it is written before `reopened` is set and read after that
        // has been seen.
        closing = std::chrono::steady_clock::now() - start;
        editor.open(parent);
        reopened = true;
        return false;
    };
    open();
    server.xdotool("mousemove 5 5 key r");
    ASSERT_TRUE(waitUntil([&] { return reopened.load(); }));
    // Waiting for the answer could only end in the patience that the editor has with a slow host, half a
    // second.
    EXPECT_LT(closing, 500ms);
    // The answer was for the window that closed: the new one keeps its size.
    EXPECT_TRUE(shows(parent, 199, 99, blue));
    EXPECT_EQ(editor.windowSize(), (Size{200, 100}));
}

TEST_F(X11, TheTimerThreadEndsWithoutSleepingAnotherFrameWhenToldToStopDuringOne) {
    // A timer that looked for the stop only after its pause could not end sooner than this.
    constexpr auto framePause = std::chrono::nanoseconds(16'666'666);
    auto fastest = std::chrono::steady_clock::duration::max();
    for (int trial = 0; trial < 5; ++trial) {
        open();
        editor.holdAnimation = true;
        ASSERT_TRUE(waitUntil([&] { return editor.animationHeld.load(); }));
        // Counted before the closing thread starts. That thread adds one and the end of the event
        // thread takes one away, so the count is back at this number when the event thread has
        // gone.
        const long threadsHeld = countThreads();
        std::jthread hostUIThread([&] { editor.closeUI(); });
        // The event thread ends first, so the window has been told to stop once it is gone.
        const bool told = waitUntil([&] { return countThreads() == threadsHeld; }, std::chrono::seconds(10));
        const auto released = std::chrono::steady_clock::now();
        editor.holdAnimation = false;
        hostUIThread.join();
        // One trial under a frame is enough, so a busy machine that delays some of them does not
        // fail the test.
        fastest = std::min(fastest, std::chrono::steady_clock::now() - released);
        // Checked after the release and the join; returning earlier would wait for a close that
        // the held animation blocks.
        ASSERT_TRUE(told);
    }
    EXPECT_LT(fastest, framePause);
}

TEST_F(X11, SurvivesItsParent) {
    open();
    // X destroys the editor's window along with its parent, so the calls that follow reach an
    // editor whose window is gone.
    parent.destroy();
    editor.nativeWindowResize(300, 150);
    editor.lamp.recolor(blue);
    const int frames = editor.frames;
    // Animation must go on without a window, for at least three more frames.
    ASSERT_TRUE(waitUntil([&] { return editor.frames > frames + 2; }));
    editor.closeUI();
    EXPECT_EQ(editor.open(parent), nullptr);

    // As a local it goes before the fixture's editor, which so outlives a parent once more.
    const ParentWindow another({0, 0, 200, 100});
    editor.open(another);
    EXPECT_TRUE(shows(another, 120, 20, blue));
}

TEST_F(X11, RefusesToOpenWithoutADisplayOrForAnotherPlatform) {
    for (const auto backend : {GraphicsBackend::win32, GraphicsBackend::cocoa, GraphicsBackend(9)})
        EXPECT_EQ(editor.openUI(parent.handle(), nullptr, &editor.host, backend), nullptr);

    // Copied, because the pointer from getenv need not survive unsetenv.
    const std::string display = std::getenv("DISPLAY");
    unsetenv("DISPLAY");
    EXPECT_EQ(editor.open(parent), nullptr);
    // Closing after a failed opening must leave the editor able to open again.
    editor.closeUI();
    setenv("DISPLAY", display.c_str(), true);
    open();
}

} // namespace
} // namespace zarvo::test
