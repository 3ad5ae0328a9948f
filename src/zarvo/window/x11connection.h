#pragma once

#include "zarvo/core/vec.h"

#include <X11/Xlib.h>

namespace zarvo {

/// Holds the lock that every Xlib call needs. Releasing it sends what is pending and hands the events that
/// have arrived to their windows. Nothing else is locked, and no listener is called, while it is held.
class [[nodiscard]] LockedDisplay {
public:
    LockedDisplay();
    LockedDisplay(const LockedDisplay&) = delete;
    LockedDisplay& operator=(const LockedDisplay&) = delete;
    ~LockedDisplay();

    operator Display*() const;
};

/// One window's share in the connection to the X server that all windows of this library use.
/// The first share opens the connection and the last closes it.
class X11Connection {
public:
    X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;
    ~X11Connection();

    /// When this is false, there is no server, and nothing else here may be used.
    bool isOpen() const { return socket_ >= 0; }

    /// Collects the events of `window` from now on.
    void listenTo(Window window, const LockedDisplay&) { window_ = window; }

    /// Replaces `events` by those that have arrived. Waits for one, for `wake`, or for a tenth of a second.
    void waitForEvents(Vec<XEvent>& events);

    /// Any thread.
    void wake();

private:
    friend class LockedDisplay;

    static void deliverEvents();

    int socket_ = -1;
    int wakeSignal_ = -1;

    // Guarded by the display's lock.
    Window window_ = 0;
    Vec<XEvent> inbox_;
    X11Connection* next_ = nullptr;
};

/// Makes protocol errors on `display` harmless. Xlib's own reaction is to end the process, and they do
/// happen: a host that destroys its window first takes ours with it, under the feet of our threads.
void ignoreProtocolErrors(Display* display);

} // namespace zarvo
