// The Win32 window with a listener that only takes notes, driven by the messages that Windows would send.

#include "zarvo/window/win32window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwctype>
#include <string>
#include <vector>

namespace zarvo {
namespace {

// Letters arrive as their upper-case codes whatever the shift key does, so the flag alone chooses
// between lowerA and upperA. Digits ignore it: '7' with shift is still digit7.
TEST(Win32Keys, MapLikeTheKeyboardTheyComeFrom) {
    const struct {
        WPARAM virtualKey;
        bool shift;
        Key key;
    } cases[] = {
        {'A', false, Key::lowerA},
        {'Z', false, Key::lowerZ},
        {'A', true, Key::upperA},
        {'Q', true, Key::upperQ},
        {'0', false, Key::digit0},
        {'7', true, Key::digit7},
        {VK_NUMPAD0, false, Key::digit0},
        {VK_NUMPAD9, false, Key::digit9},
        {VK_SPACE, false, Key::space},
        {VK_UP, false, Key::arrowUp},
        {VK_DOWN, false, Key::arrowDown},
        {VK_LEFT, false, Key::arrowLeft},
        {VK_RIGHT, false, Key::arrowRight},
        {VK_BACK, false, Key::backspace},
        {VK_RETURN, false, Key::enter},
        {VK_ESCAPE, false, Key::escape},
        {VK_DELETE, false, Key::deleteKey},
        {VK_F1, false, Key::unsupported},
        // Codes next to each range, and the codes of lower-case letters, which are the numeric pad's.
        {0x61, false, Key::digit1},
        {VK_LWIN, false, Key::unsupported},
        {VK_MULTIPLY, false, Key::unsupported},
        {0x40, false, Key::unsupported},
        {0x3A, false, Key::unsupported},
        {VK_SHIFT, true, Key::unsupported},
    };
    for (const auto& c : cases)
        EXPECT_EQ(virtualKeyToKey(c.virtualKey, c.shift), c.key) << c.virtualKey << " shift " << c.shift;
}

TEST(Win32Wheel, CountsWholeNotchesTowardZero) {
    // The delta travels as the unsigned high word, so -240 is sent as 0xFF10 and its sign has to
    // be recovered from 16 bits.
    const auto wheel = [](short delta) { return MAKEWPARAM(0, WORD(delta)); };
    EXPECT_EQ(wheelSteps(wheel(60)), 0);
    EXPECT_EQ(wheelSteps(wheel(-60)), 0);
    EXPECT_EQ(wheelSteps(wheel(120)), 1);
    EXPECT_EQ(wheelSteps(wheel(-240)), -2);
    // A notch is 120, so -359 is one short of three notches. Rounding down would give -3 where
    // truncation gives -2.
    EXPECT_EQ(wheelSteps(wheel(-359)), -2);
}

TEST(Win32Clock, RoundsToTheNearestMillisecondAndWraps) {
    // At this rate a millisecond is 10,000 ticks, so 14,999 ticks are just under 1.5 ms and give
    // 1, while 15,000 are exactly 1.5 ms and give 2.
    constexpr std::uint64_t tenMHz = 10'000'000;
    EXPECT_EQ(counterToMilliseconds(0, tenMHz), 0u);
    EXPECT_EQ(counterToMilliseconds(14'999, tenMHz), 1u);
    EXPECT_EQ(counterToMilliseconds(15'000, tenMHz), 2u);
    EXPECT_EQ(counterToMilliseconds(3 * tenMHz, tenMHz), 3000u);
    // 2^32 ms and 5 ms past it, then a counter whose product with 1000 would not fit in 64 bits.
    const std::uint64_t wrap = (std::uint64_t(1) << 32) * (tenMHz / 1000);
    EXPECT_EQ(counterToMilliseconds(wrap, tenMHz), 0u);
    EXPECT_EQ(counterToMilliseconds(wrap + 50'000, tenMHz), 5u);
    const std::uint64_t huge = std::uint64_t(1) << 62;
    // At 2^20 ticks a second, 2^62 ticks are exactly 2^42 seconds. The expected value divides
    // first, so its product fits in 64 bits before it is cut down to 32.
    EXPECT_EQ(counterToMilliseconds(huge, 1 << 20), std::uint32_t((huge >> 20) * 1000));
}

// The comparison respects case and takes the name only at the end of the path. The path one letter
// shorter than the name and the empty one check that too little text is refused.
TEST(Win32Bridge, IsKnownByItsExecutablesExactName) {
    const struct {
        std::string_view path;
        bool bridge;
    } cases[] = {
        {"C:\\Program Files\\Host\\ilbridge.exe", true},
        {"ilbridge.exe", true},
        {"Z:\\ILBRIDGE.EXE", false},
        {"Z:\\ilbridge.EXE", false},
        {"Z:\\ilbridge.exe.old", false},
        {"lbridge.exe", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isBridgeExecutable(c.path), c.bridge) << c.path;
}

// Gives the region's bounding box, which for a rectangular region is the region itself. A vector
// is returned because, unlike RECT, it can be compared with == and printed by a failing
// expectation.
std::vector<LONG> boundsOf(HRGN region) {
    RECT area{};
    GetRgnBox(region, &area);
    return {area.left, area.top, area.right, area.bottom};
}

TEST(Win32Bridge, PaintsTheDeviceContextsClipRegionWhenThereIsOne) {
    const HDC deviceContext = CreateCompatibleDC(nullptr);
    // The clip region starts empty but must already exist, since regionToPaint fills a region it
    // is given and does not make one.
    const HRGN update = CreateRectRgn(0, 0, 200, 100), clip = CreateRectRgn(0, 0, 0, 0);
    const HRGN own = CreateRectRgn(5, 6, 60, 40);
    EXPECT_EQ(regionToPaint(deviceContext, true, update, clip), update) << "no clip region yet";
    // The device context keeps a copy of the region, so `own` still belongs to the test and is
    // deleted below with the others.
    SelectClipRgn(deviceContext, own);
    // Outside the bridge the update region is painted even though the device context now has a
    // clip region.
    EXPECT_EQ(regionToPaint(deviceContext, false, update, clip), update);
    EXPECT_EQ(regionToPaint(deviceContext, true, update, clip), clip);
    EXPECT_EQ(boundsOf(clip), std::vector<LONG>({5, 6, 60, 40}));
    for (const HGDIOBJ object : {HGDIOBJ(update), HGDIOBJ(clip), HGDIOBJ(own)})
        DeleteObject(object);
    DeleteDC(deviceContext);
}

TEST(Win32Mouse, StateFollowsTheKeyStateWord) {
    // The key state word has no bit for Alt, which is why it comes as a separate argument. The two
    // words in this test complement each other, so each field is seen both set and clear.
    const MouseState state = mouseStateOf(MK_LBUTTON | MK_XBUTTON2 | MK_SHIFT, true);
    EXPECT_TRUE(state.leftButton && state.x2Button && state.shift && state.alt);
    EXPECT_FALSE(state.rightButton || state.middleButton || state.x1Button || state.ctrl);
    const MouseState other = mouseStateOf(MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_CONTROL, false);
    EXPECT_TRUE(other.rightButton && other.middleButton && other.x1Button && other.ctrl);
    EXPECT_FALSE(other.leftButton || other.x2Button || other.shift || other.alt);
}

/// Notes every call, with its arguments; takes the keys it is told to.
class NoteTaker final : public IWindowListener {
public:
    std::vector<std::string> notes;
    // The one key that onKeyDown and onKeyUp report as taken; others are noted too, but refused.
    Key takenKey = Key::lowerA;
    Box dirty;

    bool onMouseClick(int x, int y, MouseButton button, bool doubleClick, MouseState) override {
        return note("click " + at(x, y) + " " + std::to_string(int(button)) + (doubleClick ? " double" : ""));
    }
    bool onMouseRelease(int x, int y, MouseButton button, MouseState) override {
        return note("release " + at(x, y) + " " + std::to_string(int(button)));
    }
    bool onMouseWheel(int x, int y, int, int wheelY, MouseState) override {
        return note("wheel " + at(x, y) + " " + std::to_string(wheelY));
    }
    void onMouseMove(int x, int y, int dx, int dy, MouseState) override {
        note("move " + at(x, y) + " by " + at(dx, dy));
    }
    bool onKeyDown(Key key) override { return note("down " + std::to_string(int(key))) && key == takenKey; }
    bool onKeyUp(Key key) override { return note("up " + std::to_string(int(key))) && key == takenKey; }
    void onDraw(WindowPixelFormat) override { note("draw"); }
    // The returned image points into `pixels`, so it is valid only until the next call here and
    // while the listener lives. The row pitch is in bytes, not in pixels.
    ImageRef<RGBA> onResized(int width, int height) override {
        note("resized " + at(width, height));
        pixels.assign(std::size_t(width) * height, RGBA{});
        return {width, height, std::ptrdiff_t(width * sizeof(RGBA)), pixels.data()};
    }
    void recomputeDirtyAreas() override { note("recompute"); }
    // Leaves no note, as getMouseCursor leaves none, so the expected lists need not say how often
    // the window asks.
    Box getDirtyRectangle() override { return dirty; }
    void onMouseCaptureCancelled() override { note("capture lost"); }
    void onMouseExitedWindow() override { note("exited"); }
    void onAnimate(double, double) override { note("animate"); }
    MouseCursor getMouseCursor() override { return MouseCursor::arrow; }

    /// Forgets what came before, for a test that is about what comes next.
    std::vector<std::string> take() { return std::exchange(notes, {}); }

private:
    static std::string at(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    // The result is always true, which makes clicks, releases and wheel turns count as handled and
    // leaves the key methods' answer to the comparison after &&.
    bool note(std::string text) {
        notes.push_back(std::move(text));
        return true;
    }

    std::vector<RGBA> pixels;
};

// Registers the class on the first call and returns the same name from then on. The name is a
// string literal, so the pointer stays valid for the whole run.
const wchar_t* plainClass() {
    static const wchar_t* name = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            // Records the key in the window's user data, where a test can read it back with
            // GetWindowLongPtrW; before any key it is 0.
            if (message == WM_KEYDOWN)
                SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(wParam));
            return DefWindowProcW(window, message, wParam, lParam);
        };
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"win32window_test";
        RegisterClassW(&windowClass);
        return windowClass.lpszClassName;
    }();
    return name;
}

/// A window of the host's; a top-level one notes the last key sent to it in its user data. It stands away
/// from the screen's corner, so that screen and window coordinates differ.
HWND makeHostWindow(HWND parent, int width, int height) {
    const int x = parent ? 0 : 30, y = parent ? 0 : 20;
    // Neither style has a border or a caption, so the width and height given here are also those
    // of the client area, which the resize test counts on.
    return CreateWindowExW(0, plainClass(), L"", parent ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE, x, y,
                           width, height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// A client rectangle begins at 0,0, so its right and bottom edges are the size.
SIZE clientSizeOf(HWND window) {
    RECT area{};
    GetClientRect(window, &area);
    return {area.right, area.bottom};
}

// Gives each test a host window with a Win32Window of 200 by 100 inside it. The order of the
// members matters: the window is constructed with the host and calls the listener while it is
// being made, so both must come before it.
class Win32WindowTest : public testing::Test {
protected:
    // This body runs before the members are destroyed, so the host takes its child window with it
    // while the `window` object still exists. The destructor of Win32Window therefore has to cope
    // with a handle that is already gone.
    ~Win32WindowTest() override { DestroyWindow(host); }

    HWND handle() const { return static_cast<HWND>(window.systemHandle()); }

    HWND host = makeHostWindow(nullptr, 400, 300);
    NoteTaker listener;
    Win32Window window{host, listener, 200, 100};
};

TEST_F(Win32WindowTest, GivesTheEditorItsSizeFirstAndPaintsAfterOneRecomputation) {
    ASSERT_FALSE(listener.notes.empty());
    EXPECT_EQ(listener.notes.front(), "resized 200,100");
    EXPECT_EQ(GetParent(handle()), host);
    listener.take();

    InvalidateRect(handle(), nullptr, FALSE);
    // UpdateWindow sends the paint message directly, past the queue, so its notes are there when
    // it returns. The tests run no message loop.
    UpdateWindow(handle());
    // No tick has come yet, so the paint has to recompute the dirty areas itself before it draws.
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"recompute", "draw"}));
    SendMessageW(handle(), WM_TIMER, 144, 0);
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"animate", "recompute"}));
    InvalidateRect(handle(), nullptr, FALSE);
    UpdateWindow(handle());
    // The tick has already recomputed, so this paint only draws.
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"draw"}));
}

TEST_F(Win32WindowTest, InvalidatesOnlyADirtyRectangleThatHasAnArea) {
    SendMessageW(handle(), WM_TIMER, 144, 0);
    // Empties the update region, so that whatever GetUpdateRect finds later was invalidated by the
    // ticks below.
    ValidateRect(handle(), nullptr);
    // The first box has no width, the second no height.
    for (const Box dirty : {Box{10, 10, 10, 50}, Box{10, 10, 50, 10}}) {
        listener.dirty = dirty;
        SendMessageW(handle(), WM_TIMER, 144, 0);
        EXPECT_FALSE(GetUpdateRect(handle(), nullptr, FALSE));
    }
    listener.dirty = {10, 20, 30, 60};
    SendMessageW(handle(), WM_TIMER, 144, 0);
    RECT area{};
    EXPECT_TRUE(GetUpdateRect(handle(), &area, FALSE));
    // The box holds edges, not a size: 10,20 to 30,60 comes back unchanged, in client coordinates.
    EXPECT_EQ(std::vector({area.left, area.top, area.right, area.bottom}),
              std::vector<LONG>({10, 20, 30, 60}));
}

// Presses are reported at the position of the last move, not at the one in their own message.
// Before any move that is 0,0, whatever the 50,60 in the message says.
TEST_F(Win32WindowTest, ClicksLandWhereTheMouseLastMoved) {
    listener.take();
    SendMessageW(handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 60));
    SendMessageW(handle(), WM_LBUTTONUP, 0, MAKELPARAM(50, 60));
    SendMessageW(handle(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 20));
    // The coordinate -5 is packed as 0xFFFB and must be read as signed, or it would become 65531.
    // The step is taken from the previous move: -5 less 10 is -15, and 25 less 20 is 5.
    SendMessageW(handle(), WM_MOUSEMOVE, 0, MAKELPARAM(WORD(-5), 25));
    SendMessageW(handle(), WM_RBUTTONDBLCLK, MK_RBUTTON, MAKELPARAM(90, 90));
    SendMessageW(handle(), WM_XBUTTONDOWN, MAKEWPARAM(0, XBUTTON2), MAKELPARAM(90, 90));
    // The loss of the capture is noted before the release, because giving up the capture sends its
    // message at once, while the button's own message is still being handled.
    const std::vector<std::string> expected = {
        "click 0,0 0",         "capture lost",         "release 0,0 0", "move 10,20 by 10,20",
        "move -5,25 by -15,5", "click -5,25 1 double", "click -5,25 4",
    };
    auto notes = listener.take();
    std::erase(notes, "exited"); // Wine may report the mouse as gone from a window that it never entered
    EXPECT_EQ(notes, expected);
}

TEST_F(Win32WindowTest, WheelPositionsAreInTheWindowAndStepsWhole) {
    RECT area{};
    GetWindowRect(handle(), &area);
    listener.take();
    // Wheel messages carry screen coordinates, unlike the other mouse messages here. The point is
    // therefore built from the window's place on the screen, and the listener must get back the
    // 30,40 that was added to it.
    const LPARAM point = MAKELPARAM(area.left + 30, area.top + 40);
    SendMessageW(handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(60)), point);
    SendMessageW(handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-240)), point);
    // Half a notch still reaches the listener, with a count of 0.
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"wheel 30,40 0", "wheel 30,40 -2"}));
}

TEST_F(Win32WindowTest, KeysTheEditorRefusesGoToTheHostsTopLevelWindow) {
    listener.take();
    SendMessageW(handle(), WM_KEYDOWN, 'A', 0);
    // The listener takes lowerA, so nothing may have reached the host.
    EXPECT_EQ(GetWindowLongPtrW(host, GWLP_USERDATA), 0);
    SendMessageW(handle(), WM_KEYDOWN, 'B', 0);
    // The value is read straight after the call with no message loop in between, so the key must
    // be handed on at once and not left in the host's queue.
    EXPECT_EQ(GetWindowLongPtrW(host, GWLP_USERDATA), 'B');
    // Both keys are offered to the editor first, the refused one too. lowerA is 15 because the
    // space, four keys without characters and ten digits come before it.
    EXPECT_EQ(listener.take(), (std::vector<std::string>{"down 15", "down 16"}));
}

TEST_F(Win32WindowTest, RegistersAClassOfItsOwnUnderARandomName) {
    wchar_t name[64]{};
    const int length = GetClassNameW(handle(), name, 64);
    const std::wstring text(name, length);
    // The prefix takes 6 characters and the identifier 36. Its dashes stand at 8, 13, 18 and 23,
    // which the prefix moves to 14, 19, 24 and 29.
    ASSERT_EQ(text.size(), 42u);
    EXPECT_EQ(text.substr(0, 6), L"zarvo_");
    for (const std::size_t dash : {14, 19, 24, 29})
        EXPECT_EQ(text[dash], L'-');
    EXPECT_EQ(text[20], L'4'); // the identifier's version

    // The first window is still open here, so both classes are registered at the same time and
    // their names must differ.
    NoteTaker otherListener;
    const Win32Window other(host, otherListener, 10, 10);
    EXPECT_NE(std::wstring(other.className()), text);
    WNDCLASSW found;
    EXPECT_TRUE(GetClassInfoW(GetModuleHandleA(nullptr), other.className(), &found));
}

// The same program runs once more under the bridge's name, and once under a name that differs only in case.
TEST_F(Win32WindowTest, ABridgeHostHasItsOwnClipRegionPaintedInsteadOfTheUpdateRegion) {
    // The variable tells the test under which name the program was started; unset, or anything but
    // 1, means that no bridge is expected.
    const char* setting = std::getenv("WIN32WINDOW_TEST_BRIDGE");
    const bool bridge = setting && std::string(setting) == "1";
    EXPECT_EQ(window.inBridge(), bridge);

    // The class's own device context is the one that BeginPaint hands out, clip region and all.
    const HRGN own = CreateRectRgn(5, 6, 60, 40);
    SelectClipRgn(GetDC(handle()), own);
    DeleteObject(own);
    // Invalidates the full 200 by 100, so that the update region differs from the clip region and
    // the painted rectangle tells which of them was used.
    InvalidateRect(handle(), nullptr, FALSE);
    UpdateWindow(handle());
    std::vector<std::vector<LONG>> painted;
    for (const RECT& r : window.paintedRectangles())
        painted.push_back({r.left, r.top, r.right, r.bottom});
    const std::vector<LONG> box =
        bridge ? std::vector<LONG>{5, 6, 60, 40} : std::vector<LONG>{0, 0, 200, 100};
    EXPECT_EQ(painted, std::vector<std::vector<LONG>>{box});
}

TEST(Win32WindowLifetime, CloseOrDestructionTakesTheWindowAndItsClass) {
    const HWND host = makeHostWindow(nullptr, 400, 300);
    // The first round leaves everything to the destructor. The second closes the window by message
    // first, so the destructor finds it gone and still has the class to remove.
    for (const bool closeFirst : {false, true}) {
        NoteTaker listener;
        HWND handle;
        std::wstring className;
        {
            Win32Window window(host, listener, 200, 100);
            handle = static_cast<HWND>(window.systemHandle());
            // Copied into a string because the name is looked up after the window object has been
            // destroyed.
            className = window.className();
            if (closeFirst) {
                SendMessageW(handle, WM_CLOSE, 0, 0);
                EXPECT_FALSE(IsWindow(handle));
            }
            // Drops the notes made so far, so that the check after the scope sees only what the
            // destructor causes.
            listener.take();
        }
        EXPECT_FALSE(IsWindow(handle));
        WNDCLASSW found;
        // Windows refuses to unregister a class while a window of it exists, so this holds only if
        // the window was destroyed first.
        EXPECT_FALSE(GetClassInfoW(GetModuleHandleA(nullptr), className.c_str(), &found));
        EXPECT_EQ(listener.notes, std::vector<std::string>{}) << "the listener hears of its window's end";
    }
    DestroyWindow(host);
}

TEST(Win32WindowResize, GrowsTheParentAndGrandparentByAsMuch) {
    const HWND grandparent = makeHostWindow(nullptr, 500, 400);
    const HWND parent = makeHostWindow(grandparent, 300, 200);
    NoteTaker listener;
    Win32Window window(parent, listener, 200, 100);
    const HWND handle = static_cast<HWND>(window.systemHandle());
    listener.take();

    // The window grows from 200 by 100 by 60 and 30. The same amounts are added to the parent, 300
    // by 200, and to the grandparent, 500 by 400, so the space around each window stays as it was.
    EXPECT_TRUE(window.requestResize(260, 130, true));
    EXPECT_EQ(clientSizeOf(handle).cx, 260);
    EXPECT_EQ(clientSizeOf(handle).cy, 130);
    EXPECT_EQ(clientSizeOf(parent).cx, 360);
    EXPECT_EQ(clientSizeOf(parent).cy, 230);
    EXPECT_EQ(clientSizeOf(grandparent).cx, 560);
    EXPECT_EQ(clientSizeOf(grandparent).cy, 430);
    EXPECT_EQ(listener.take(), std::vector<std::string>{"resized 260,130"});

    // With false only the window itself changes: it shrinks to 100 while the parent stays at 360
    // and the grandparent at 560.
    EXPECT_TRUE(window.requestResize(100, 50, false));
    EXPECT_EQ(clientSizeOf(handle).cx, 100);
    EXPECT_EQ(clientSizeOf(parent).cx, 360);
    EXPECT_EQ(clientSizeOf(grandparent).cx, 560);
    // Takes the parent and the editor's window along, before `window` goes out of scope.
    DestroyWindow(grandparent);
}

} // namespace
} // namespace zarvo
