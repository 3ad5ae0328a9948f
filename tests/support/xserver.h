#pragma once

// A private X server, and a host's side of it. Xlib's macros stay out of this header.

#include "support/waiting.h"
#include "zarvo/graphics/ownedimage.h"

#include <optional>
#include <string>

struct _XDisplay;

namespace support {

/// An Xvfb of its own for one test, on whichever display number is free. DISPLAY names it meanwhile.
/// Every connection must be closed before it goes. Throws when it does not start.
class XServer {
public:
    explicit XServer(int width = 1400, int height = 1000);
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer();

    /// Runs xdotool to its end, as in `xdotool("mousemove 10 20 click 1")`. Throws when it fails.
    void xdotool(const std::string& arguments) const;

private:
    int process_ = 0;
    std::optional<std::string> formerDisplay_;
};

/// A host's window for an editor to be embedded in, on a connection of its own to DISPLAY.
class ParentWindow {
public:
    /// It is on the screen, at `area`, when this returns. There is no window manager to move it.
    explicit ParentWindow(zarvo::Box area);
    ParentWindow(const ParentWindow&) = delete;
    ParentWindow& operator=(const ParentWindow&) = delete;
    ~ParentWindow();

    /// The window's id, in the form that plug-ins take.
    void* handle() const { return reinterpret_cast<void*>(window_); }
    _XDisplay* display() const { return display_; }

    void resize(int width, int height);

    /// Destroys the window, and with it whatever is embedded. Only `display` is of use afterwards.
    void destroy();

    /// Where the embedded window lies in this one; an empty box when there is none.
    zarvo::Box childArea() const;

    /// What the screen shows in this window, which must lie on it whole.
    zarvo::OwnedImage<zarvo::RGBA> screenshot() const;
    zarvo::RGBA pixel(int x, int y) const { return grab({x, y, x + 1, y + 1})(0, 0); }

private:
    zarvo::OwnedImage<zarvo::RGBA> grab(zarvo::Box area) const;

    _XDisplay* display_;
    unsigned long window_ = 0;
};

} // namespace support
