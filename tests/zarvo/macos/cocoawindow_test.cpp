// The Cocoa view, run by the stand-in AppKit as a host's run loop would run it, with a listener that writes
// down what reaches the editor.

#include "standin/sysctl.h"
#include "standinapi.h"
#include "zarvo/macos/cocoawindow.h"
#include "zarvo/macos/messaging.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace zarvo;
using macos::id;

std::string nameOf(MouseButton button) {
    return button == MouseButton::left ? "L" : button == MouseButton::right ? "R" : "M";
}

// The letters keep a fixed order, buttons before modifiers: a left press with shift and alt reads
// "lSA". With nothing held the text is empty, so such a log line ends in a space.
std::string describe(MouseState s) {
    std::string text;
    text += s.leftButton ? "l" : "";
    text += s.rightButton ? "r" : "";
    text += s.middleButton ? "m" : "";
    text += s.shift ? "S" : "";
    text += s.ctrl ? "C" : "";
    text += s.alt ? "A" : "";
    return text;
}

/// Writes the calls that it gets into `log`, one to a line, and keeps a buffer exactly as large as the
/// window, so that reading past it shows under the address sanitizer.
class Listener final : public IWindowListener {
public:
    std::string take() { return std::exchange(log, {}); }

    bool onMouseClick(int x, int y, MouseButton button, bool twice, MouseState s) override {
        return add("click " + at(x, y) + " " + nameOf(button) + (twice ? " twice" : "") + " " + describe(s));
    }
    bool onMouseRelease(int x, int y, MouseButton button, MouseState s) override {
        return add("release " + at(x, y) + " " + nameOf(button) + " " + describe(s));
    }
    bool onMouseWheel(int x, int y, int wheelX, int wheelY, MouseState s) override {
        return add("wheel " + at(x, y) + " " + std::to_string(wheelX) + " " + std::to_string(wheelY) + " " +
                   describe(s));
    }
    void onMouseMove(int x, int y, int dx, int dy, MouseState s) override {
        add("move " + at(x, y) + " by " + at(dx, dy) + " " + describe(s));
    }
    // The key is recorded before the answer is given, so a press that the editor refuses still
    // shows in `keys` and in the log.
    bool onKeyDown(Key key) override {
        keys.push_back(key);
        add("down " + std::to_string(int(key)));
        return takesKeys;
    }
    bool onKeyUp(Key key) override { return add("up " + std::to_string(int(key))); }
    void onDraw(WindowPixelFormat format) override { add("draw " + std::to_string(int(format))); }
    // Assigning to the vector can move the pixels, so `buffer` is rebuilt straight afterwards and
    // a reference from an earlier size must not be used again.
    ImageRef<RGBA> onResized(int width, int height) override {
        add("resized " + at(width, height));
        pixels.assign(std::size_t(width) * std::size_t(height), RGBA{});
        // The low 24 bits of the index fill the three colour bytes. At a width of 300 the pixel at
        // 5,1 has index 305, which is 0x131, and gets the bytes 255, 0x31, 0x01, 0. No two pixels
        // of these windows are alike, so an image shifted by a row or a column shows.
        for (std::size_t i = 0; i < pixels.size(); ++i) // ARGB bytes: a pattern of the pixel's index
            pixels[i] = RGBA{255, std::uint8_t(i), std::uint8_t(i >> 8), std::uint8_t(i >> 16)};
        buffer = {width, height, std::ptrdiff_t(width) * 4, pixels.data()};
        return buffer;
    }
    void recomputeDirtyAreas() override { add("recompute"); }
    Box getDirtyRectangle() override { return dirty; }
    void onMouseCaptureCancelled() override { add("cancelled"); }
    void onMouseExitedWindow() override { add("exited"); }
    void onAnimate(double dt, double time) override {
        add("animate " + std::to_string(std::lround(dt * 1000)) + " " +
            std::to_string(std::lround(time * 1000)));
    }
    MouseCursor getMouseCursor() override { return MouseCursor::arrow; }

    std::string log;
    std::vector<Key> keys;
    bool takesKeys = true;
    // Handed out unchanged at each request until a test sets another box.
    Box dirty;
    std::vector<RGBA> pixels;
    ImageRef<RGBA> buffer;

private:
    static std::string at(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    // The constant true makes clicks, releases and wheel turns count as handled. The answer to a
    // key press is separate and comes from `takesKeys`.
    bool add(const std::string& line) {
        log += line + "\n";
        return true;
    }
};

/// The last line of a log.
std::string lastLine(const std::string& log) {
    // The log must hold at least one finished line. For "a\nb\n" `end` is 3, the search backwards
    // from 2 finds the newline at 1, and the text from 2 up to 3 is "b". With a single line no
    // earlier newline exists and the text starts at 0.
    const std::size_t end = log.size() - 1, start = log.rfind('\n', end - 1);
    return log.substr(start == std::string::npos ? 0 : start + 1,
                      end - (start == std::string::npos ? 0 : start + 1));
}

// The members are declared so that the listener and the host exist before the window and outlive
// it; the window keeps calling the one and sits inside the other.
struct CocoaView : testing::Test {
    CocoaView() {
        standin::setSetting("kern.osrelease", "19.6.0");
        COCOA(standinSetClock)(8.1e8);
        COCOA(standinSetPressedButtons)(0);
        // Drops what an earlier test left in the AppKit log, so that comparisons with the whole
        // log hold.
        COCOA(standinTakeLog)();
    }
    // The window goes first, while its listener and host are still there. The drain then frees the
    // events and temporary strings, and the last call gives back the reference that
    // standinMakeHostView handed out.
    ~CocoaView() override {
        window.reset();
        COCOA(standinDrainAutoreleasePool)();
        COCOA(standinRelease)(host);
    }

    void open(int width = 300, int height = 200) {
        window = createWindow(GraphicsBackend::cocoa, WindowUsage::plugin, host, listener, width, height);
        // A plain pointer without a reference of its own. After `window.reset()` it may be used
        // only if the test retained the view before.
        view = static_cast<id>(window->systemHandle());
    }

    // The arguments go out with the types they have here, so a caller must pass what the method
    // really takes; that is why the events are cast to `id` first.
    template <class... Arguments>
    void send(const char* selector, Arguments... arguments) {
        macos::send<void>(view, selector, arguments...);
    }
    void sendEvent(const char* selector, void* event) { send(selector, static_cast<id>(event)); }

    // The point is in window coordinates, counted from the bottom left. The event is autoreleased,
    // so it lasts until the next drain and must be made again after one.
    void* mouse(double x, double y, unsigned long flags = 0, long clicks = 1, long button = 0) {
        return COCOA(standinMouseEvent)(x, y, flags, clicks, button);
    }

    Listener listener;
    void* host = COCOA(standinMakeHostView)(800, 600);
    Owned<IWindow> window;
    id view = nullptr;
};

TEST_F(CocoaView, EachWindowRegistersAViewClassOfItsOwnInTheHostsView) {
    // A backend of another system gives no window instead of an error.
    EXPECT_EQ(createWindow(GraphicsBackend::x11, WindowUsage::plugin, host, listener, 10, 10), nullptr);
    open();
    const std::string first = COCOA(standinClassName)(view);
    // The name ends in an identifier of 36 characters, 32 hexadecimal digits and four hyphens.
    EXPECT_EQ(first.size(), std::strlen(CocoaWindow::classPrefix) + 36);
    EXPECT_TRUE(first.starts_with("ZArvoCustomView_")) << first;
    // The prefix takes 16 characters. In the identifier the version digit follows 8 digits, a
    // hyphen, 4 digits and another hyphen, so it stands at index 14.
    EXPECT_EQ(first[16 + 14], '4') << "a version-4 identifier";
    EXPECT_EQ(listener.take(), "resized 300,200\n") << "the first size comes from the constructor";
    EXPECT_EQ(std::string(COCOA(standinTakeLog)()), "firstResponder:ZArvoCustomView_ acceptsMouseMoved");

    // Declared before the second window, so that it is destroyed after it.
    Listener other;
    auto second = createWindow(GraphicsBackend::platformDefault, WindowUsage::plugin, host, other, 50, 50);
    EXPECT_NE(std::string(COCOA(standinClassName)(second->systemHandle())), first);
}

// The expected positions drop the fraction, then take 2 from x and count y down from the height
// less 3: 10.7,20.2 in a view 200 high becomes 10 - 2 = 8 and 200 - 3 - 20 = 177.
TEST_F(CocoaView, ClicksAndMovesArriveInPixelsFromTheTopLeft) {
    open();
    listener.take();
    // The held buttons come from this mask and not from the event, so a test has to change both to
    // play a real press or release.
    COCOA(standinSetPressedButtons)(1);
    sendEvent("mouseDown:", mouse(10.7, 20.2, 0x20000 | 0x80000));
    // The first move reports no distance, even though the click was elsewhere: a click does not
    // count as an earlier position. The next one goes from 13,177 to 18,187 and reports 5,10.
    sendEvent("mouseDragged:", mouse(15.2, 20.9));
    sendEvent("mouseDragged:", mouse(20.5, 10.1, 0x40000));
    COCOA(standinSetPressedButtons)(0);
    sendEvent("mouseUp:", mouse(20.5, 10.1));
    EXPECT_EQ(listener.take(), "click 8,177 L lSA\n"
                               "move 13,177 by 0,0 l\n"
                               "move 18,187 by 5,10 lC\n"
                               "release 18,187 L \n");

    // The mask stays at 2 during the release, so the log still shows "r" there. For the left
    // button above it was cleared first, and the state is empty.
    COCOA(standinSetPressedButtons)(2);
    sendEvent("rightMouseDown:", mouse(100, 100, 0, 2));
    sendEvent("rightMouseUp:", mouse(100, 100));
    COCOA(standinSetPressedButtons)(4);
    sendEvent("otherMouseDown:", mouse(100, 100, 0, 1, 3)); // a fourth button: not the editor's
    sendEvent("otherMouseDown:", mouse(100, 100, 0, 1, 2));
    sendEvent("otherMouseUp:", mouse(100, 100, 0, 1, 2));
    EXPECT_EQ(listener.take(),
              "click 98,97 R twice r\nrelease 98,97 R r\nclick 98,97 M m\nrelease 98,97 M m\n");
}

// Only the height differs from the view above, and y moves with it: 300 - 3 - 20 = 277 instead of
// 177.
TEST_F(CocoaView, APointInATallerViewLandsWhereTheHeightSays) {
    open(300, 300);
    listener.take();
    sendEvent("mouseMoved:", mouse(10.7, 20.2));
    EXPECT_EQ(listener.take(), "move 8,277 by 0,0 \n");
}

// Only the sign of a movement counts: 0.3 and -5 give 1 and -1. An event with no movement on
// either axis, the last case, reaches the editor not at all.
TEST_F(CocoaView, TheWheelGivesOneNotchPerEventWhateverItsSize) {
    open(300, 300);
    listener.take();
    struct Case {
        double dx, dy;
        const char* heard;
    };
    const Case cases[] = {
        {0, 0.3, "wheel 8,277 0 1 \n"},
        {0, -5, "wheel 8,277 0 -1 \n"},
        {2.5, 0, "wheel 8,277 1 0 \n"},
        {-0.1, 0, "wheel 8,277 -1 0 \n"},
        {0, 0, ""},
    };
    for (const Case& c : cases) {
        sendEvent("scrollWheel:", COCOA(standinScrollEvent)(10.7, 20.2, c.dx, c.dy));
        EXPECT_EQ(listener.take(), c.heard) << c.dx << " " << c.dy;
    }
}

TEST_F(CocoaView, KeysComeFromTheirCodeOrTheirCharacter) {
    open();
    struct Case {
        unsigned short keyCode;
        const char* characters;
        Key key;
    };
    const Case cases[] = {
        {0, "A", Key::upperA},       {0, "a", Key::lowerA},        {49, " ", Key::unsupported},
        {18, "1", Key::digit1},      {83, "1", Key::digit1},       {82, "0", Key::digit0},
        {89, "7", Key::digit7},      {91, "8", Key::digit8},       {92, "9", Key::digit9},
        {36, "\r", Key::enter},      {51, "\x7f", Key::backspace}, {53, "\x1b", Key::escape},
        {117, "", Key::deleteKey},   {123, "", Key::arrowLeft},    {124, "", Key::arrowRight},
        {125, "", Key::arrowDown},   {126, "", Key::arrowUp},      {50, "", Key::unsupported},
        {43, ",", Key::unsupported}, {7, "x", Key::lowerX},
    };
    for (const Case& c : cases) {
        listener.keys.clear();
        sendEvent("keyDown:", COCOA(standinKeyEvent)(c.keyCode, c.characters, 0));
        // An unsupported key is still reported once, as Key::unsupported, so that the editor can
        // decline it.
        ASSERT_EQ(listener.keys.size(), 1u);
        EXPECT_EQ(listener.keys[0], c.key) << c.keyCode << " '" << c.characters << "'";
    }
}

TEST_F(CocoaView, AKeyPressTheEditorLeavesGoesOnToTheHost) {
    open();
    listener.take();
    // Opening the window wrote to the AppKit log too; it is emptied so that an empty log below
    // means that nothing was passed on.
    COCOA(standinTakeLog)();
    sendEvent("keyDown:", COCOA(standinKeyEvent)(0, "a", 0));
    sendEvent("keyUp:", COCOA(standinKeyEvent)(0, "a", 0));
    EXPECT_EQ(std::string(COCOA(standinTakeLog)()), "") << "taken by the editor";

    listener.takesKeys = false;
    sendEvent("keyDown:", COCOA(standinKeyEvent)(0, "a", 0));
    sendEvent("keyUp:", COCOA(standinKeyEvent)(0, "a", 0));
    EXPECT_EQ(std::string(COCOA(standinTakeLog)()), "passedOn:0") << "releases never go on";
    EXPECT_EQ(listener.take(), "down 15\nup 15\ndown 15\nup 15\n");
}

TEST_F(CocoaView, TheTimerAnimatesAndMarksTheDirtyBoxFromTheBottomLeft) {
    open(300, 200);
    // This is null unless exactly one timer is on the run loop, so a second timer would be noticed
    // as well.
    const void* timer = COCOA(standinOnlyTimer)();
    ASSERT_NE(timer, nullptr);
    // In the common modes the timer keeps firing while the host tracks a menu or a drag.
    EXPECT_STREQ(COCOA(standinTimerMode)(timer), "kCFRunLoopCommonModes");
    listener.take();

    listener.dirty = Box{10, 20, 50, 60};
    // Quarters of a second are exact in a double even at this size, so the differences come to
    // exactly 250 and 500 milliseconds.
    COCOA(standinSetClock)(8.1e8 + 0.25);
    EXPECT_EQ(COCOA(standinFireTimers)(), 1);
    COCOA(standinSetClock)(8.1e8 + 0.5);
    COCOA(standinFireTimers)();
    EXPECT_EQ(listener.take(), "animate 250 250\nrecompute\nanimate 250 500\nrecompute\n");
    double pending[4];
    COCOA(standinPendingDisplay)(view, pending);
    // The box runs from 10,20 to 50,60 counted from the top. Its lower edge lies 200 - 60 = 140
    // above the view's bottom, and its size is 40 by 40. Both ticks ask for the same rectangle, so
    // their union does not grow.
    EXPECT_EQ(std::vector<double>(pending, pending + 4), (std::vector<double>{10, 140, 40, 40}));

    COCOA(standinRunDisplayCycle)(view);
    // The cycle sends `layout` and `viewWillDraw` before it draws, so just the last line is
    // compared.
    EXPECT_EQ(lastLine(listener.take()), "draw 1") << "ARGB, and no second recompute";
}

TEST_F(CocoaView, TheClockWrapsAroundInsteadOfOverflowing) {
    open();
    // Seconds since 2001 are far more than 2^32 milliseconds.
    COCOA(standinSetClock)(8.1e8 + 0.25);
    // The 64-bit literal keeps the expected value exact: 810000000250 less 188 times 2^32 leaves
    // 2546148602.
    EXPECT_EQ(window->getTimeMs(), std::uint32_t(810000000250ull % (1ull << 32)));
    COCOA(standinSetClock)(4294967.5);
    // 4294967500 milliseconds are 204 more than 2^32.
    EXPECT_EQ(window->getTimeMs(), 204u);
}

/// The screen's pixel, from the top left, against the buffer's at the same place.
testing::AssertionResult showsBuffer(const Listener& listener, int screenHeight, int x, int y) {
    // The row length of 300 is fixed here, so the screen must have been made 300 wide.
    const std::uint32_t shown = COREGRAPHICS(standinScreen)()[std::size_t(y) * 300 + std::size_t(x)];
    // The view sits at the bottom of the screen, so on a taller screen the buffer's first row
    // starts lower by the difference in height.
    const RGBA argb = listener.buffer(x, y - (screenHeight - listener.buffer.height));
    // The buffer's bytes are ARGB, so the field `r` holds alpha, and `g`, `b` and `a` hold red,
    // green and blue. With the listener's pattern the result is 0xFF000000 plus the pixel's index.
    const std::uint32_t expected =
        argb.g | std::uint32_t(argb.b) << 8 | std::uint32_t(argb.a) << 16 | 0xFF000000u;
    if (shown == expected)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << std::hex << shown << " instead of " << expected << " at " << std::dec << x << "," << y;
}

TEST_F(CocoaView, DrawingCopiesOnlyThePartOfTheRectangleInsideTheView) {
    open(300, 200);
    COREGRAPHICS(standinResizeScreen)(300, 200);
    const int images = COREGRAPHICS(standinLiveImages)();
    // The bounds of the buffer in bytes, to be compared with the memory that the drawing code
    // hands to the image provider.
    const auto* begin = reinterpret_cast<const std::byte*>(listener.pixels.data());
    const auto* end = begin + listener.pixels.size() * 4;

    struct Case {
        double x, y, width, height;
        int left, top, right, bottom; ///< what is drawn, from the top left
    };
    // AppKit counts y upwards and the drawn box downwards: in the first case y runs from -10 to
    // 30, is cut to 0 to 30, and gives the rows 170 to 200. In the last case each number loses its
    // fraction by itself: 30 + 5 = 35 gives top 165, where cutting the sum 36.6 would give 164.
    const Case cases[] = {
        {-10, -10, 50, 40, 0, 170, 40, 200},   // over the bottom left corner
        {250, 0, 100, 50, 250, 150, 300, 200}, // the bottom right: the buffer's very last bytes
        {100, 180, 50, 100, 100, 0, 150, 20},  // over the top
        {20.5, 30.9, 10.2, 5.7, 20, 165, 30, 170},
    };
    for (const Case& c : cases) {
        // Done for each case, because the pixels outside the rectangle are expected to be 0.
        COREGRAPHICS(standinResizeScreen)(300, 200);
        COCOA(standinDisplayRect)(view, c.x, c.y, c.width, c.height);
        const void* data;
        std::size_t size;
        COREGRAPHICS(standinLastProvider)(&data, &size);
        const auto* start = static_cast<const std::byte*>(data);
        EXPECT_TRUE(start >= begin && start + size <= end) << "the provider claims bytes outside the buffer";
        EXPECT_EQ(COREGRAPHICS(standinShortProviders)(), 0);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) {
                const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                if (inside)
                    ASSERT_TRUE(showsBuffer(listener, 200, x, y));
                else
                    ASSERT_EQ(COREGRAPHICS(standinScreen)()[y * 300 + x], 0u) << x << "," << y;
            }
    }
    // One rectangle lies to the right of the view and the other has no width. Neither may create a
    // draw call.
    const int draws = COREGRAPHICS(standinDrawCount)();
    COCOA(standinDisplayRect)(view, 400, 0, 20, 20);
    COCOA(standinDisplayRect)(view, 0, 0, 0, 20);
    EXPECT_EQ(COREGRAPHICS(standinDrawCount)(), draws) << "nothing of these lies in the view";
    EXPECT_EQ(COREGRAPHICS(standinLiveImages)(), images) << "every image and provider is released";
}

TEST_F(CocoaView, AViewThatTheHostKeepsForgetsTheClosedWindow) {
    // The loader makes strings that it keeps. Loading and draining first puts them into the count
    // taken below, so that a later difference comes from the window.
    macos::acquireCocoaFunctions();
    COCOA(standinDrainAutoreleasePool)();
    const int strings = COCOA(standinLiveCount)("NSString");
    open();
    COCOA(standinRunDisplayCycle)(host);
    // Plays a host that still holds the view, which therefore outlives its window. Its class has
    // to stay as well, since messages are looked up through it.
    COCOA(standinRetain)(view);
    EXPECT_EQ(COCOA(standinTrackingAreaCount)(view), 1);
    window.reset();
    COCOA(standinDrainAutoreleasePool)();
    // Starts as a valid pointer, so that the null below must have been written by the call.
    void* record = &listener;
    macos::object_getInstanceVariable(view, "this", &record);
    EXPECT_EQ(record, nullptr) << "the view still points into the closed window";
    listener.take();
    COCOA(standinTakeLog)();

    // A late event, a late draw, the timer's last tick: none may reach the editor that is gone.
    sendEvent("mouseDown:", mouse(10, 10));
    sendEvent("scrollWheel:", COCOA(standinScrollEvent)(10, 10, 0, 1));
    sendEvent("keyDown:", COCOA(standinKeyEvent)(0, "a", 0));
    send("onTimer:", id(nullptr));
    send("layout");
    send("updateTrackingAreas");
    COCOA(standinDisplayRect)(view, 0, 0, 300, 200);
    EXPECT_EQ(listener.take(), "");
    // The key press goes to NSView as if the editor had declined it; the other messages do
    // nothing.
    EXPECT_EQ(std::string(COCOA(standinTakeLog)()), "passedOn:0");

    EXPECT_EQ(COCOA(standinTrackingAreaCount)(view), 0);
    EXPECT_EQ(COCOA(standinLiveCount)("NSTrackingArea"), 0) << "the tracking area leaked";
    EXPECT_EQ(COCOA(standinLiveCount)("NSTimer"), 0);
    // Each key event owns its string of characters, so the events must be freed before strings are
    // counted.
    COCOA(standinDrainAutoreleasePool)(); // the late events
    EXPECT_EQ(COCOA(standinLiveCount)("NSString"), strings) << "a string was kept or lost";
    COCOA(standinRelease)(view);
    EXPECT_FALSE(COCOA(standinIsLive)(view));
}

TEST_F(CocoaView, ATrackingUpdateReplacesTheAreaAndLayoutFollowsTheFrame) {
    open(300, 200);
    COCOA(standinRunDisplayCycle)(host);
    EXPECT_EQ(COCOA(standinTrackingAreaCount)(view), 1);
    listener.take();

    EXPECT_TRUE(window->requestResize(400, 250, true));
    COCOA(standinRunDisplayCycle)(host);
    // One area on the view and one alive in total: the old one was both removed and released.
    EXPECT_EQ(COCOA(standinTrackingAreaCount)(view), 1);
    EXPECT_EQ(COCOA(standinLiveCount)("NSTrackingArea"), 1);
    // "resized 400,250\n" is 16 characters long. What the rest of the cycle logs is not compared.
    EXPECT_EQ(listener.take().substr(0, 16), "resized 400,250\n");
    COCOA(standinTakeLog)();

    sendEvent("mouseEntered:", mouse(1, 1));
    sendEvent("mouseExited:", mouse(1, 1));
    EXPECT_EQ(std::string(COCOA(standinTakeLog)()), "pop push:arrowCursor");
    EXPECT_EQ(listener.take(), "exited\n");
    EXPECT_EQ(COCOA(standinLiveCount)("NSTrackingArea"), 1);
    window.reset();
    EXPECT_EQ(COCOA(standinLiveCount)("NSTrackingArea"), 0);
}

TEST_F(CocoaView, TheLoadersStringsOutliveTheAutoreleasePool) {
    macos::acquireCocoaFunctions();
    // The strings come from the runtime autoreleased, so without a reference held by the loader
    // this drain would free them.
    COCOA(standinDrainAutoreleasePool)();
    // Asserted first, because reading the text of a freed string would abort the whole run.
    ASSERT_TRUE(COCOA(standinIsLive)(macos::NSRunLoopCommonModes));
    ASSERT_TRUE(COCOA(standinIsLive)(macos::kCAContentsFormatRGBA8Uint));
    EXPECT_STREQ(COCOA(standinStringText)(macos::NSRunLoopCommonModes), "kCFRunLoopCommonModes");
    EXPECT_STREQ(COCOA(standinStringText)(macos::kCAContentsFormatRGBA8Uint), "RGBA8");
}

TEST_F(CocoaView, OnBigSurTheLayerDrawsInEightBitRGBA) {
    open();
    COCOA(standinRunDisplayCycle)(host);
    EXPECT_EQ(COCOA(standinLayerContentsFormat)(view), nullptr) << "no layer before macOS 11";
    window.reset();

    // Release 20 is macOS 11. The setting is changed between two windows, and the second has to
    // see the new value.
    standin::setSetting("kern.osrelease", "20.6.0");
    open();
    COCOA(standinRunDisplayCycle)(host);
    EXPECT_STREQ(COCOA(standinLayerContentsFormat)(view), "RGBA8");
}

TEST_F(CocoaView, AWindowOfItsOwnMakesNoViewAndDispatchesTheNextEvent) {
    // There is no parent, and `view` stays null, so this test must not use `send`.
    window = createWindow(GraphicsBackend::cocoa, WindowUsage::host, nullptr, listener, 320, 240);
    EXPECT_EQ(std::string(COCOA(standinTakeLog)()), "activationPolicy:0 makeKeyAndOrderFront: activate");
    EXPECT_STREQ(COCOA(standinClassName)(window->systemHandle()), "NSView");
    window->waitEventAndDispatch();
    EXPECT_EQ(std::string(COCOA(standinTakeLog)()), "nextEvent:any sendEvent:")
        << "the event comes from the window's own queue";
    // Not even a first size reaches the listener here, unlike a window inside a host.
    EXPECT_EQ(listener.take(), "");
}

} // namespace
