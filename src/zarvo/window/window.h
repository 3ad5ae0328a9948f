#pragma once

// The contract between a platform's window and the editor that it shows.

#include "zarvo/client/graphics.h"
#include "zarvo/core/memory.h"
#include "zarvo/graphics/imageref.h"
#include "zarvo/graphics/pixels.h"
#include "zarvo/math/box.h"
#include "zarvo/window/input.h"

#include <cstdint>

namespace zarvo {

/// The byte order of the pixels that a window shows.
enum class WindowPixelFormat : std::int32_t { BGRA8, ARGB8, RGBA8 };

enum class WindowUsage : std::int32_t {
    plugin, ///< A child of the host's window.
    host,   ///< A window that stands alone.
};

/// What a window tells the editor. Coordinates are window pixels from the top left, times are seconds.
///
/// A window calls `onResized` before anything else. About 60 times a second it then calls `onAnimate`,
/// `recomputeDirtyAreas` and `getDirtyRectangle`, and has that rectangle repainted; every repaint calls
/// `onDraw`. Calls never overlap, except that `recomputeDirtyAreas` and `getDirtyRectangle` may run beside
/// input. Input calls answer whether the editor used the event.
class IWindowListener {
public:
    virtual bool onMouseClick(int x, int y, MouseButton button, bool doubleClick, MouseState mouseState) = 0;
    virtual bool onMouseRelease(int x, int y, MouseButton button, MouseState mouseState) = 0;

    /// `wheelX` and `wheelY` count notches; one notch upwards is a `wheelY` of 1.
    virtual bool onMouseWheel(int x, int y, int wheelX, int wheelY, MouseState mouseState) = 0;

    /// `dx` and `dy` are the motion since the position last reported.
    virtual void onMouseMove(int x, int y, int dx, int dy, MouseState mouseState) = 0;

    virtual bool onKeyDown(Key key) = 0;
    virtual bool onKeyUp(Key key) = 0;

    /// Brings the buffer of the last `onResized` up to date.
    virtual void onDraw(WindowPixelFormat format) = 0;

    /// Returns the buffer to show from now on. It is the listener's and lasts until the next `onResized`.
    virtual ImageRef<RGBA> onResized(int width, int height) = 0;

    /// Gathers what has changed since the last call.
    virtual void recomputeDirtyAreas() = 0;

    /// The area that the next `onDraw` will change; empty when there is nothing to draw.
    virtual Box getDirtyRectangle() = 0;

    virtual void onMouseCaptureCancelled() = 0;
    virtual void onMouseExitedWindow() = 0;

    /// `dt` has passed since the last call, `time` since the window was created.
    virtual void onAnimate(double dt, double time) = 0;

    virtual MouseCursor getMouseCursor() = 0;

protected:
    ~IWindowListener() = default;
};

/// What the editor asks of a window.
class IWindow {
public:
    /// Stops the window's threads and timers. The listener hears nothing of it afterwards.
    virtual ~IWindow() = default;

    /// Blocks until an event arrives and handles it. Plug-ins have no need of it.
    virtual void waitEventAndDispatch() = 0;

    /// Whether the platform has destroyed the window.
    virtual bool terminated() const = 0;

    /// A millisecond clock that wraps around.
    virtual std::uint32_t getTimeMs() const = 0;

    /// The X11 window id, the Win32 handle or the Cocoa view.
    virtual void* systemHandle() const = 0;

    /// The new size reaches the listener when the platform reports it, which may be after this returns.
    /// With `resizeParents`, a Win32 window grows the windows around it by as much.
    virtual bool requestResize(int width, int height, bool resizeParents) = 0;

    /// Whether the listener is called on threads of the window's own, not on the host's UI thread.
    virtual bool runsOwnThreads() const { return false; }
};

/// Opens a window inside `parentWindow`. Returns null when `backend` is not this platform's, or when the
/// platform refuses.
///
/// Each platform's library defines this function, and the final link picks one of them.
Owned<IWindow> createWindow(GraphicsBackend backend, WindowUsage usage, void* parentWindow,
                            IWindowListener& listener, int width, int height);

} // namespace zarvo
