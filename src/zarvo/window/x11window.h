#pragma once

#include "zarvo/core/sync.h"
#include "zarvo/core/thread.h"
#include "zarvo/window/window.h"
#include "zarvo/window/x11connection.h"
#include "zarvo/window/x11input.h"

#include <atomic>
#include <chrono>

namespace zarvo {

/// A window embedded in the host's by the XEmbed protocol.
///
/// It runs two threads. The timer thread animates, and sends the window an expose event when something has
/// changed; the event thread handles input, resizing and drawing. `dispatchMutex_` is taken before
/// `dirtyMutex_`, and the display is never locked together with either.
class X11Window final : public IWindow {
public:
    explicit X11Window(IWindowListener& listener) : listener_(listener), mouse_(listener) {}
    ~X11Window() override;

    /// Shows the window and starts its threads; false when there is no server or no such parent.
    /// A null parent is the screen.
    bool open(void* parentWindow, int width, int height);

    /// The event thread does this over and over, and no other thread may.
    void waitEventAndDispatch() override;

    bool terminated() const override { return destroyed_; }
    std::uint32_t getTimeMs() const override;
    // An X window is a number, which hosts pass on as it is.
    void* systemHandle() const override { return reinterpret_cast<void*>(windowId_); }
    bool requestResize(int width, int height, bool resizeParents) override;
    bool runsOwnThreads() const override { return true; }

private:
    bool createX11Window(Window parent, int width, int height);
    void notifySize(int width, int height);
    void releaseImage();

    void runTimer();
    Box recomputeDirtyRectangle();
    void sendExpose(Box area);

    void processEvent(XEvent& event);
    void processKey(XKeyEvent& event);
    void processPointer(const XEvent& event);
    void paint(Box area);

    IWindowListener& listener_;
    X11Connection connection_;
    Window windowId_ = 0;
    Visual* visual_ = nullptr;
    Colormap colormap_ = 0;
    GC graphicsContext_ = nullptr;

    // The event thread's.
    XImage* image_ = nullptr; ///< describes the listener's buffer, whose pixels it does not own
    Vec<XEvent> events_;
    Box exposed_;
    X11Mouse mouse_;

    UncheckedMutex dispatchMutex_; ///< around every call that touches the listener's elements
    UncheckedMutex dirtyMutex_;    ///< around every call that touches its dirty areas or its buffers
    std::atomic<bool> areasComputedOnce_ = false;
    std::atomic<bool> destroyed_ = false;
    std::atomic<bool> stopThreads_ = false;
    Owned<Thread> timerThread_, eventThread_;
};

} // namespace zarvo
