#pragma once

#include "zarvo/window/doubleclick.h"
#include "zarvo/window/window.h"

#include <X11/Xlib.h>

namespace zarvo {

Key convertKeyFromX11(KeySym symbol);

/// Turns the X server's pointer events into a listener's calls.
class X11Mouse {
public:
    explicit X11Mouse(IWindowListener& listener) : listener_(listener) {}

    void press(const XButtonEvent& event, std::chrono::microseconds now);
    void release(const XButtonEvent& event);
    void move(const XMotionEvent& event);

    /// The way that the pointer has come outside the window is no motion.
    void enter() { enteredSinceMotion_ = true; }

private:
    void moveTo(int x, int y);

    IWindowListener& listener_;
    DoubleClickDetector clicks_;
    bool enteredSinceMotion_ = false;
    int lastMouseX_ = 0, lastMouseY_ = 0;
};

} // namespace zarvo
