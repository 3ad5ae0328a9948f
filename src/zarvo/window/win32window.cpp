/*
 * Runs the editor's child window on Win32 and turns its messages into listener calls. The window
 * procedure finds its object through the window's user data, which is set once construction is far
 * enough along and cleared first in the teardown. A size change fetches the buffer from the
 * listener, a timer tick animates and invalidates the dirty rectangle, and the paint that follows
 * has the listener draw and then copies the invalid rectangles from that buffer to the screen. A
 * listener call can end in the window being closed, so handlers that go on afterwards must allow
 * for it.
 */
#include "zarvo/window/win32window.h"

#include "zarvo/core/fpcontrol.h"
#include "zarvo/core/log.h"
#include "zarvo/core/uuid.h"

#include <cstring>
#include <string_view>

namespace zarvo {
namespace {

constexpr UINT_PTR animationTimer = 144;
constexpr UINT animationPeriodMs = 15;
// CS_DBLCLKS is what makes Windows send the double-click messages; without it they arrive as plain
// presses. The two redraw styles invalidate the whole client area when its size changes.
constexpr UINT classStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC;
// With these flags SetWindowPos ignores the position and the insert-after window, so
// `resizeClient` can pass zeros and null. The editor's own window also drops its old pixels, as it
// is redrawn at the new size.
constexpr UINT resizeSelf = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_NOOWNERZORDER;
constexpr UINT resizeAround = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;

// The high bit says that the key is down; the low bit is the toggle state, which must not count
// here.
bool isHeld(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

// The cast to short keeps the sign. While the mouse is captured it can be left of or above the
// window, and 0xFFFB must then read as -5, not 65531.
int signedLow(LPARAM value) {
    return short(LOWORD(value));
}

int signedHigh(LPARAM value) {
    return short(HIWORD(value));
}

// A mouse message's key-state word has no bit for Alt, so that key is asked for separately.
MouseState mouseState(WPARAM keyState) {
    return mouseStateOf(keyState, isHeld(VK_MENU));
}

SIZE clientSize(HWND window) {
    RECT area{};
    GetClientRect(window, &area);
    return {area.right - area.left, area.bottom - area.top};
}

/// A window that the host made a child of another, as hosts nest the editor.
bool isPlainChild(HWND window) {
    return (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) != 0 &&
           (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_MDICHILD) == 0;
}

bool resizeClient(HWND window, int width, int height, UINT flags) {
    return SetWindowPos(window, nullptr, 0, 0, width, height, flags) != 0;
}

// The extra buttons share their messages; the high word of wParam tells which of them it was.
MouseButton extraButton(WPARAM wParam) {
    return HIWORD(wParam) == XBUTTON1 ? MouseButton::buttonX1 : MouseButton::buttonX2;
}

} // namespace

// Virtual-key codes of digits and letters equal the ASCII digits and capitals, whatever the case
// typed, so `shift` picks the case. 'C' without shift is 2 past 'A' and becomes `lowerC`.
Key virtualKeyToKey(WPARAM virtualKey, bool shift) {
    const auto offset = [](WPARAM key, WPARAM first, Key base) { return Key(int(base) + int(key - first)); };
    if (virtualKey >= '0' && virtualKey <= '9')
        return offset(virtualKey, '0', Key::digit0);
    // The keypad's digits become the same keys as those of the main row.
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
        return offset(virtualKey, VK_NUMPAD0, Key::digit0);
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return offset(virtualKey, 'A', shift ? Key::upperA : Key::lowerA);
    switch (virtualKey) {
    case VK_SPACE: return Key::space;
    case VK_UP: return Key::arrowUp;
    case VK_DOWN: return Key::arrowDown;
    case VK_LEFT: return Key::arrowLeft;
    case VK_RIGHT: return Key::arrowRight;
    case VK_BACK: return Key::backspace;
    case VK_RETURN: return Key::enter;
    case VK_ESCAPE: return Key::escape;
    case VK_DELETE: return Key::deleteKey;
    default: return Key::unsupported;
    }
}

// GetClipRgn answers 1 when there is a clip region, 0 when there is none and -1 on failure, so the
// last two fall back to `update`. It copies into an existing region, so `clip` must have been
// created beforehand. Outside a bridge it is left untouched.
HRGN regionToPaint(HDC deviceContext, bool inBridge, HRGN update, HRGN clip) {
    return inBridge && GetClipRgn(deviceContext, clip) == 1 ? clip : update;
}

MouseState mouseStateOf(WPARAM keyState, bool altHeld) {
    return {
        .leftButton = (keyState & MK_LBUTTON) != 0,
        .rightButton = (keyState & MK_RBUTTON) != 0,
        .middleButton = (keyState & MK_MBUTTON) != 0,
        .x1Button = (keyState & MK_XBUTTON1) != 0,
        .x2Button = (keyState & MK_XBUTTON2) != 0,
        .ctrl = (keyState & MK_CONTROL) != 0,
        .shift = (keyState & MK_SHIFT) != 0,
        .alt = altHeld,
    };
}

// Answers null for a backend other than Win32, which callers must expect.
Owned<IWindow> createWindow(GraphicsBackend backend, WindowUsage, void* parentWindow,
                            IWindowListener& listener, int width, int height) {
    if (backend != GraphicsBackend::platformDefault && backend != GraphicsBackend::win32)
        return nullptr;
    return mallocNew<Win32Window>(static_cast<HWND>(parentWindow), listener, width, height);
}

Win32Window::Win32Window(HWND parent, IWindowListener& listener, int width, int height)
    : listener_(&listener) {
    // Messages sent during creation find no user data yet and get the default handling.
    registerAndCreate(parent, width, height);
    updateRegion_ = CreateRectRgn(0, 0, 0, 0);
    clipRegion_ = CreateRectRgn(0, 0, 0, 0);
    // From here on messages reach this object.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(window_, animationTimer, animationPeriodMs, nullptr);

    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    // The frequency is a divisor in `getTimeMs`, so it must not be 0.
    counterFrequency_ = frequency.QuadPart > 0 ? std::uint64_t(frequency.QuadPart) : 1;
    creationTimeMs_ = lastAnimationTimeMs_ = getTimeMs();

    // Showing sends WM_SHOWWINDOW, which gives the editor its buffer; the window procedure must find all of
    // the above in place by then.
    ShowWindow(window_, SW_SHOW);
    SetFocus(window_);
    detectBridge();
}

void Win32Window::registerAndCreate(HWND parent, int width, int height) {
    makeClassName();
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    // Kept as a member because the teardown needs the instance handle to unregister the class.
    // There is no background brush, as each paint covers the invalid area from the buffer.
    windowClass_ = {
        .style = classStyle,
        .lpfnWndProc = trampoline,
        .cbClsExtra = 0,
        .cbWndExtra = 0,
        .hInstance = instance,
        .hIcon = nullptr,
        .hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)),
        .hbrBackground = nullptr,
        .lpszMenuName = nullptr,
        .lpszClassName = className_,
    };
    if (!RegisterClassW(&windowClass_))
        fatalError("RegisterClassW failed");

    // Without a parent the style is that of a top-level window, not a child.
    const DWORD style = parent ? WS_CHILD : 0;
    window_ = CreateWindowExW(0, className_, L"", style, CW_USEDEFAULT, CW_USEDEFAULT, width, height,
                              parent ? parent : GetDesktopWindow(), nullptr, instance, this);
    if (!window_)
        fatalError("CreateWindowExW failed");
}

// The prefix has 6 characters and the UUID 36, which together fill `classNameLength`. They are
// ASCII, so widening each one is conversion enough.
void Win32Window::makeClassName() {
    const std::string name = generateNullTerminatedRandomUUID("zarvo_");
    for (std::size_t i = 0; i < classNameLength && i < name.size(); ++i)
        className_[i] = wchar_t(name[i]);
    className_[classNameLength] = 0;
}

void Win32Window::detectBridge() {
    char path[256]{};
    const HMODULE host = GetModuleHandleW(nullptr);
    if (!host)
        return;
    const DWORD length = GetModuleFileNameA(host, path, sizeof(path));
    // A path that does not fit makes GetModuleFileNameA answer the full buffer size, so the view
    // is bounded by the length and not by a terminator.
    const std::string_view name(path, length < sizeof(path) ? length : sizeof(path));
    inBridge_ = isBridgeExecutable(name);
}

Win32Window::~Win32Window() {
    teardown();
}

// The window procedure forgets this object first, so that the messages of the destruction itself reach no
// listener, and a window already torn down by WM_CLOSE leaves nothing for the destructor.
void Win32Window::teardown() {
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        KillTimer(window_, animationTimer);
        DestroyWindow(window_);
        // A class can be unregistered only after its last window is gone, so this follows
        // DestroyWindow.
        UnregisterClassW(className_, windowClass_.hInstance);
        window_ = nullptr;
    }
    // Exchanging the handle for null lets a second teardown pass over it.
    if (updateRegion_)
        DeleteObject(std::exchange(updateRegion_, nullptr));
    if (clipRegion_)
        DeleteObject(std::exchange(clipRegion_, nullptr));
    regionData_ = {};
    rectangles_ = {};
}

std::uint32_t Win32Window::getTimeMs() const {
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    return counterToMilliseconds(std::uint64_t(counter.QuadPart), counterFrequency_);
}

void Win32Window::waitEventAndDispatch() {
    MSG message;
    const BOOL result = GetMessageW(&message, window_, 0, 0);
    if (result == -1)
        fatalError("GetMessageW failed");
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

// Parents grow by the same difference as the editor, which keeps the margins the host put around
// it. An editor going from 400x300 to 500x350 turns a parent of 420x340 into 520x390. The answer
// speaks for the editor's window alone, not for the parents.
bool Win32Window::requestResize(int width, int height, bool resizeParents) {
    const SIZE old = clientSize(window_);
    const HWND parent = GetParent(window_);
    if (!resizeParents || !parent || !isPlainChild(window_))
        return resizeClient(window_, width, height, resizeSelf);

    // The climb ends after two levels, and it reaches the second only when the parent is itself a
    // plain child.
    const HWND grandparent = isPlainChild(parent) ? GetParent(parent) : nullptr;
    // Both sizes are read before anything is resized, because the host may react to the first
    // resize by moving its own windows, and the difference would then be added twice.
    const SIZE parentSize = clientSize(parent);
    const SIZE grandparentSize = grandparent ? clientSize(grandparent) : SIZE{};
    const int dx = width - old.cx, dy = height - old.cy;
    const bool resized = resizeClient(window_, width, height, resizeSelf);
    resizeClient(parent, parentSize.cx + dx, parentSize.cy + dy, resizeAround);
    if (grandparent)
        resizeClient(grandparent, grandparentSize.cx + dx, grandparentSize.cy + dy, resizeAround);
    return resized;
}

// User data is null before the constructor stores the object and after the teardown clears it; the
// message then gets the default handling.
LRESULT CALLBACK Win32Window::trampoline(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcA(window, message, wParam, lParam);
    return self->windowProc(message, wParam, lParam);
}

LRESULT Win32Window::windowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const FPControl guard;
    // A copy, since a listener may close the window during the message. `window_` is null by then,
    // while the default procedure below still needs a handle.
    const HWND window = window_;
    if (!listener_)
        return DefWindowProcW(window, message, wParam, lParam);
    // Answering 0 marks the message as processed; one that the editor did not use goes on to the
    // default procedure.
    const auto handled = [&](bool used) {
        return used ? 0 : DefWindowProcA(window, message, wParam, lParam);
    };

    switch (message) {
    case WM_SIZE:
    case WM_SHOWWINDOW: notifySize(); return DefWindowProcA(window, message, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: return 0;
    case WM_PAINT: repaint(); return 0;
    // Only the window ends here. The object lives on without a listener until its owner destroys
    // it.
    case WM_CLOSE:
        teardown();
        listener_ = nullptr;
        return 0;
    // A nonzero answer says that the background is already erased, which avoids a flash before the
    // paint.
    case WM_ERASEBKGND: return 1;
    case WM_KEYDOWN:
    case WM_KEYUP: return handleKey(message, wParam, lParam);
    case WM_TIMER:
        if (wParam == animationTimer)
            animate();
        return 0;
    case WM_MOUSEMOVE: handleMouseMove(wParam, lParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return handled(mouseClick(mouseX_, mouseY_, MouseButton::left, message == WM_LBUTTONDBLCLK, wParam));
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        return handled(mouseClick(mouseX_, mouseY_, MouseButton::right, message == WM_RBUTTONDBLCLK, wParam));
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        return handled(
            mouseClick(mouseX_, mouseY_, MouseButton::middle, message == WM_MBUTTONDBLCLK, wParam));
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
        return handled(
            mouseClick(mouseX_, mouseY_, extraButton(wParam), message == WM_XBUTTONDBLCLK, wParam));
    case WM_LBUTTONUP: return handled(mouseRelease(MouseButton::left, wParam));
    case WM_RBUTTONUP: return handled(mouseRelease(MouseButton::right, wParam));
    case WM_MBUTTONUP: return handled(mouseRelease(MouseButton::middle, wParam));
    case WM_XBUTTONUP: return handled(mouseRelease(extraButton(wParam), wParam));
    case WM_MOUSEWHEEL: return handled(mouseWheel(wParam, lParam));
    case WM_CAPTURECHANGED:
        listener_->onMouseCaptureCancelled();
        return DefWindowProcA(window, message, wParam, lParam);
    // Leave tracking is good for one notice, so clearing the flag lets the next mouse move ask for
    // it again.
    case WM_MOUSELEAVE:
        listener_->onMouseExitedWindow();
        trackingMouseLeave_ = false;
        return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

// Showing and sizing both lead here, so an unchanged size returns early and the listener hears of
// each size once. The buffer it answers is the one `copyRegion` reads until the next change, so it
// must stay valid that long.
void Win32Window::notifySize() {
    RECT area;
    if (!GetClientRect(window_, &area))
        fatalError("GetClientRect failed");
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width == clientWidth_ && height == clientHeight_)
        return;
    clientWidth_ = width;
    clientHeight_ = height;
    buffer_ = listener_->onResized(width, height);
}

// A key that the editor does not take belongs to the host, whose shortcuts live in its top-level window.
LRESULT Win32Window::handleKey(UINT message, WPARAM wParam, LPARAM lParam) {
    const Key key = virtualKeyToKey(wParam, isHeld(VK_SHIFT));
    const bool used = message == WM_KEYDOWN ? listener_->onKeyDown(key) : listener_->onKeyUp(key);
    if (used)
        return 0;
    // When this window is its own root, sending the message there would enter this procedure again
    // without end.
    if (const HWND root = GetAncestor(window_, GA_ROOT); root && root != window_)
        SendMessageW(root, message, wParam, lParam);
    return DefWindowProcW(window_, message, wParam, lParam);
}

void Win32Window::handleMouseMove(WPARAM wParam, LPARAM lParam) {
    const int x = signedLow(lParam), y = signedHigh(lParam);
    // The stored position is still the previous one during this call, which yields the movement:
    // from (10, 20) to (13, 18) is 3 and -2.
    listener_->onMouseMove(x, y, x - mouseX_, y - mouseY_, mouseState(wParam));
    mouseX_ = x;
    mouseY_ = y;
    if (!trackingMouseLeave_) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window_, HOVER_DEFAULT};
        trackingMouseLeave_ = TrackMouseEvent(&track) != 0;
    }
}

// Clicks land where the last move left the mouse, so that a press and the drag after it agree.
bool Win32Window::mouseClick(int x, int y, MouseButton button, bool isDoubleClick, WPARAM keyState) {
    SetFocus(window_);
    // With the capture, a drag goes on outside the window and its release still arrives here.
    if (GetCapture() != window_)
        SetCapture(window_);
    return listener_->onMouseClick(x, y, button, isDoubleClick, mouseState(keyState));
}

bool Win32Window::mouseRelease(MouseButton button, WPARAM keyState) {
    // This sends WM_CAPTURECHANGED at once, so on an ordinary release the listener hears
    // `onMouseCaptureCancelled` before `onMouseRelease`.
    if (GetCapture() == window_)
        ReleaseCapture();
    // Releasing the capture sent WM_CAPTURECHANGED, whose listener may have closed the window.
    return listener_ && listener_->onMouseRelease(mouseX_, mouseY_, button, mouseState(keyState));
}

bool Win32Window::mouseWheel(WPARAM wParam, LPARAM lParam) {
    RECT area{};
    GetWindowRect(window_, &area);
    // Unlike the other mouse messages, the wheel's carries screen coordinates, so the window's
    // corner is subtracted.
    const int x = signedLow(lParam) - area.left, y = signedHigh(lParam) - area.top;
    return listener_->onMouseWheel(x, y, 0, wheelSteps(wParam), mouseState(GET_KEYSTATE_WPARAM(wParam)));
}

void Win32Window::animate() {
    const std::uint32_t now = getTimeMs();
    // Unsigned subtraction survives the wrap of the millisecond count: from 4294967290 to 10 is 16
    // ms, or 0.016 s.
    const double dt = std::uint32_t(now - lastAnimationTimeMs_) * 0.001;
    const double time = std::uint32_t(now - creationTimeMs_) * 0.001;
    lastAnimationTimeMs_ = now;
    listener_->onAnimate(dt, time);
    // Must come after `onAnimate`, which may mark widgets dirty, and before the dirty rectangle is
    // read.
    listener_->recomputeDirtyAreas();
    recomputeBeforePaint_ = false;
    if (const Box dirty = listener_->getDirtyRectangle(); dirty.x1 != dirty.x2 && dirty.y1 != dirty.y2) {
        const RECT area{dirty.x1, dirty.y1, dirty.x2, dirty.y2};
        InvalidateRect(window_, &area, FALSE);
    }
}

void Win32Window::repaint() {
    // The flag starts true and is not raised again. It serves a paint that arrives before the
    // first timer tick, when no dirty areas have been computed yet.
    if (std::exchange(recomputeBeforePaint_, false))
        listener_->recomputeDirtyAreas();
    listener_->onDraw(WindowPixelFormat::BGRA8);

    // BeginPaint validates the window and so empties its update region, which therefore has to be
    // fetched first.
    GetUpdateRgn(window_, updateRegion_, FALSE);
    PAINTSTRUCT paint;
    const HDC deviceContext = BeginPaint(window_, &paint);
    copyRegion(deviceContext, regionToPaint(deviceContext, inBridge_, updateRegion_, clipRegion_));
    EndPaint(window_, &paint);
}

void Win32Window::copyRegion(HDC deviceContext, HRGN region) {
    // The first call asks only for the size in bytes, which is then rounded up to whole words: one
    // rectangle takes 32 bytes of header and 16 of data, so 6 words. The store grows but does not
    // shrink, so later paints seldom allocate.
    const DWORD size = GetRegionData(region, 0, nullptr);
    const std::size_t words = (size + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t);
    if (regionData_.size() < words)
        regionData_.resize(words);
    auto* data = reinterpret_cast<RGNDATA*>(regionData_.data());
    if (GetRegionData(region, size, data) != size)
        fatalError("GetRegionData changed its mind");
    const auto* first = reinterpret_cast<const RECT*>(data->Buffer);
    rectangles_.clear();
    rectangles_.append({first, data->rdh.nCount});
    // There is nothing to copy until a size change has brought a buffer.
    if (!buffer_.pixels)
        return;

    BITMAPINFO bitmap{};
    bitmap.bmiHeader = {
        .biSize = sizeof(BITMAPINFOHEADER),
        .biWidth = buffer_.width,
        .biHeight = -buffer_.height, // top-down
        .biPlanes = 1,
        .biBitCount = 32,
        .biCompression = BI_RGB,
        .biSizeImage = DWORD(buffer_.height * buffer_.pitch),
        .biXPelsPerMeter = 72,
        .biYPelsPerMeter = 72,
        .biClrUsed = 0,
        .biClrImportant = 0,
    };
    for (const RECT& r : paintedRectangles()) {
        // SetDIBitsToDevice counts the source's y from the bottom of the image. In a buffer 300
        // high, a rectangle from 40 to 100 starts at 300 - 100 = 200.
        const int width = r.right - r.left, height = r.bottom - r.top;
        if (width > 0 && height > 0)
            SetDIBitsToDevice(deviceContext, r.left, r.top, width, height, r.left, buffer_.height - r.bottom,
                              0, buffer_.height, buffer_.pixels, &bitmap, DIB_RGB_COLORS);
    }
}

} // namespace zarvo
