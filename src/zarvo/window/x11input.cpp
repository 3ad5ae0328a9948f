#include "zarvo/window/x11input.h"

#include <X11/keysym.h>

namespace zarvo {
namespace {

// X reports a notch of the wheel as a press and a release of one of these buttons.
enum WheelButton : unsigned { wheelUp = 4, wheelDown, wheelLeft, wheelRight };

bool isWheel(unsigned button) {
    return button >= wheelUp && button <= wheelRight;
}

MouseButton convertButton(unsigned button) {
    switch (button) {
    case Button2: return MouseButton::middle;
    case Button3: return MouseButton::right;
    default: return MouseButton::left;
    }
}

MouseState convertState(unsigned state) {
    const auto has = [state](unsigned mask) { return (state & mask) != 0; };
    return {.leftButton = has(Button1Mask),
            .rightButton = has(Button3Mask),
            .middleButton = has(Button2Mask),
            .ctrl = has(ControlMask),
            .shift = has(ShiftMask),
            .alt = has(Mod1Mask)};
}

} // namespace

Key convertKeyFromX11(KeySym symbol) {
    if (symbol >= XK_KP_0 && symbol <= XK_KP_9)
        return getAlphanumericKey(char32_t(U'0' + (symbol - XK_KP_0)));

    switch (symbol) {
    case XK_space: return Key::space;
    case XK_BackSpace: return Key::backspace;
    case XK_Return:
    case XK_KP_Enter: return Key::enter;
    case XK_Escape: return Key::escape;
    case XK_Left: return Key::arrowLeft;
    case XK_Up: return Key::arrowUp;
    case XK_Right: return Key::arrowRight;
    case XK_Down: return Key::arrowDown;
    case XK_Delete: return Key::deleteKey;
    default: return getAlphanumericKey(char32_t(symbol)); // the symbols of ASCII characters are their codes
    }
}

void X11Mouse::press(const XButtonEvent& event, std::chrono::microseconds now) {
    const unsigned button = event.button;
    const bool doubleClick = clicks_.isDouble({button, event.x, event.y, now});
    moveTo(event.x, event.y);
    if (isWheel(button))
        listener_.onMouseWheel(event.x, event.y, (button == wheelRight) - (button == wheelLeft),
                               (button == wheelUp) - (button == wheelDown), convertState(event.state));
    else
        listener_.onMouseClick(event.x, event.y, convertButton(button), doubleClick,
                               convertState(event.state));
}

void X11Mouse::release(const XButtonEvent& event) {
    moveTo(event.x, event.y);
    if (!isWheel(event.button))
        listener_.onMouseRelease(event.x, event.y, convertButton(event.button), convertState(event.state));
}

void X11Mouse::move(const XMotionEvent& event) {
    if (enteredSinceMotion_)
        moveTo(event.x, event.y);
    listener_.onMouseMove(event.x, event.y, event.x - lastMouseX_, event.y - lastMouseY_,
                          convertState(event.state));
    moveTo(event.x, event.y);
}

void X11Mouse::moveTo(int x, int y) {
    lastMouseX_ = x;
    lastMouseY_ = y;
    enteredSinceMotion_ = false;
}

} // namespace zarvo
