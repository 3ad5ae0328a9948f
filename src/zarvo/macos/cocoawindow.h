#pragma once

#include "zarvo/macos/objc.h"
#include "zarvo/window/window.h"

#include <cstdint>

namespace zarvo {

class CocoaWindow;

/// The NSView that a Cocoa window puts into the host's view: an instance of a subclass made at run time,
/// whose instance variable "this" leads back here.
struct ZArvoCustomView {
    macos::id view = nullptr;
    CocoaWindow* window = nullptr;
    macos::id timer = nullptr;
    macos::id runLoopMode = nullptr;
    macos::id trackingArea = nullptr; ///< none until the first tracking update

    /// Registers a new subclass of NSView, named `className`, whose methods call the window.
    static macos::Class registerSubclass(const char* className);

    /// Makes the view, `width` × `height`, and starts its timer on the current run loop.
    void initialize(macos::Class viewClass, CocoaWindow& owner, int width, int height);
};

/// The view of the macOS plug-in, in the host's NSView, run on the main thread by the host's run loop.
///
/// A 1/60 s timer animates and marks what changed as needing display; AppKit then calls drawRect:, which
/// hands the editor's ARGB buffer to CoreGraphics. Each window registers a view class of its own, under a
/// random name, so that two copies of the library in one process never share a method. Everything of the
/// system is reached through the loaders' pointers.
class CocoaWindow final : public IWindow {
public:
    CocoaWindow(WindowUsage usage, void* parentView, IWindowListener& listener, int width, int height);
    ~CocoaWindow() override;

    /// A window of its own only: handles the next event of any kind. A plug-in's view must never call it.
    void waitEventAndDispatch() override;

    bool terminated() const override { return terminated_; }

    /// The system's clock since 2001, in milliseconds, wrapping around.
    std::uint32_t getTimeMs() const override;

    void* systemHandle() const override;
    bool requestResize(int width, int height, bool resizeParents) override;

    // The bodies of the view's methods. All on the main thread.
    bool handleKeyEvent(macos::id event, bool isPress);
    void handleMouseClicks(macos::id event, MouseButton button, bool released);
    void handleMouseMove(macos::id event);
    void handleMouseWheel(macos::id event);
    void drawRect(macos::NSRect rect);
    void onTimer();
    void setMouseCursor(MouseCursor cursor);
    void checkSize();
    void updateTrackingArea();
    void mouseEntered();
    void mouseExited() { listener_.onMouseExitedWindow(); }
    bool usesLayer() const { return usesLayer_; }

    /// The start of every view class name; 36 characters of a random identifier follow.
    static constexpr const char* classPrefix = "ZArvoCustomView_";

private:
    void openView(void* parentView, int width, int height);
    void openOwnWindow(int width, int height);
    void closeView();
    void pointOf(macos::id event, int& x, int& y) const;

    IWindowListener& listener_;
    macos::id colorSpace_ = nullptr;
    macos::CGColorSpaceRef cgColorSpace_ = nullptr;
    macos::id ownWindow_ = nullptr, application_ = nullptr;
    ZArvoCustomView view_;
    bool terminated_ = false;
    int lastMouseX_ = 0, lastMouseY_ = 0;
    bool firstMove_ = true;
    int lastWidth_ = 0, lastHeight_ = 0;
    ImageRef<RGBA> buffer_;
    std::uint32_t creationTimeMs_ = 0, lastAnimationTimeMs_ = 0;
    bool recomputeBeforeDraw_ = true;
    bool ownWindowUsage_ = false;
    bool usesLayer_ = false;
    int currentCursor_ = 0; ///< a `MouseCursor`, or -1 when forgotten
};

/// The editor's key for a key event's code and the first character it types ignoring modifiers (0 for none).
Key keyOfKeyCode(unsigned keyCode, char32_t firstCharacter);

/// The time, in seconds since 2001, as the window's wrapping millisecond clock.
constexpr std::uint32_t secondsToMilliseconds(double seconds) {
    return std::uint32_t(std::int64_t(seconds * 1000));
}

} // namespace zarvo
