#pragma once

#include "zarvo/core/vec.h"
#include "zarvo/window/window.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <windows.h>

namespace zarvo {

/// Milliseconds of a performance counter, rounded to nearest. Whole seconds and the remainder are converted
/// apart, so that a counter of any size wraps around 2^32 ms instead of overflowing.
constexpr std::uint32_t counterToMilliseconds(std::uint64_t counter, std::uint64_t frequency) {
    const std::uint64_t seconds = counter / frequency, rest = counter % frequency;
    return std::uint32_t(seconds * 1000 + (rest * 1000 + frequency / 2) / frequency);
}

/// Whether the host is the bridge that runs 32-bit plug-ins in a 64-bit host, by the path of its executable.
/// The bridge hands the paint device context clipped to its own region, which the update region does not
/// know of. Only its own spelling counts.
constexpr bool isBridgeExecutable(std::string_view path) {
    return path.ends_with("ilbridge.exe");
}

/// The region that a repaint copies to the screen: the update region, or in a bridge host the paint device
/// context's own clip region when it has one, which `clip` then receives.
HRGN regionToPaint(HDC deviceContext, bool inBridge, HRGN update, HRGN clip);

/// The editor's key for a virtual-key code.
Key virtualKeyToKey(WPARAM virtualKey, bool shift);

/// Wheel notches of a WM_MOUSEWHEEL's wParam; part of a notch counts as none.
constexpr int wheelSteps(WPARAM wParam) {
    return short(HIWORD(wParam)) / WHEEL_DELTA;
}

/// The buttons and modifiers of a mouse message's key-state word.
MouseState mouseStateOf(WPARAM keyState, bool altHeld);

/// A child window in the host's window, run by the host's message loop on the host's UI thread.
///
/// A 15 ms window timer animates and invalidates what changed; WM_PAINT has the editor draw its buffer and
/// copies the invalid part of it to the screen. Each window registers a class of its own, under a random
/// name, so that two copies of the library in one process never share a window procedure.
class Win32Window final : public IWindow {
public:
    /// Shows the window in `parent`, or on the desktop when it is null.
    Win32Window(HWND parent, IWindowListener& listener, int width, int height);
    ~Win32Window() override;

    /// The host's loop does this for a plug-in.
    void waitEventAndDispatch() override;

    bool terminated() const override { return false; }
    std::uint32_t getTimeMs() const override;
    void* systemHandle() const override { return window_; }
    bool requestResize(int width, int height, bool resizeParents) override;

    const wchar_t* className() const { return className_; }
    /// Whether the window found itself in the bridge host when it was made.
    bool inBridge() const { return inBridge_; }
    /// The rectangles that the last repaint copied to the screen.
    std::span<const RECT> paintedRectangles() const { return {rectangles_.data(), rectangles_.size()}; }

private:
    static LRESULT CALLBACK trampoline(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT windowProc(UINT message, WPARAM wParam, LPARAM lParam);

    void makeClassName();
    void registerAndCreate(HWND parent, int width, int height);
    void detectBridge();
    void teardown();

    void notifySize();
    LRESULT handleKey(UINT message, WPARAM wParam, LPARAM lParam);
    void handleMouseMove(WPARAM wParam, LPARAM lParam);
    bool mouseClick(int x, int y, MouseButton button, bool isDoubleClick, WPARAM keyState);
    bool mouseRelease(MouseButton button, WPARAM keyState);
    bool mouseWheel(WPARAM wParam, LPARAM lParam);
    void animate();
    void repaint();
    void copyRegion(HDC deviceContext, HRGN region);

    HWND window_ = nullptr;
    WNDCLASSW windowClass_{};
    HRGN updateRegion_ = nullptr, clipRegion_ = nullptr;
    bool inBridge_ = false;         ///< a host whose bridge clips the paint device context itself
    Vec<std::uint64_t> regionData_; ///< RGNDATA, kept between paints; 64-bit words keep it aligned
    Vec<RECT> rectangles_;          ///< the region's rectangles, kept between paints

    std::uint64_t counterFrequency_ = 1;
    std::uint32_t creationTimeMs_ = 0, lastAnimationTimeMs_ = 0;

    IWindowListener* listener_; ///< null once the window was closed under the editor
    ImageRef<RGBA> buffer_;
    int clientWidth_ = 0, clientHeight_ = 0;
    int mouseX_ = 0, mouseY_ = 0;
    bool trackingMouseLeave_ = false;
    bool recomputeBeforePaint_ = true;

    static constexpr std::size_t classNameLength = 6 + 36;
    wchar_t className_[classNameLength + 1]{};
};

} // namespace zarvo
